#pragma once

class QDialog;

// The windows the main window opens, all made by the start-up before them.
struct NavigationWindows {
    QDialog* classManage = nullptr;     // TClassManageForm
    QDialog* studentManage = nullptr;   // TStudentManageForm
    QDialog* schoolManage = nullptr;    // TSchoolManageForm
    QDialog* messageManage = nullptr;   // TMessageManageForm
    QDialog* prestaviManage = nullptr;  // TPrestaviManageForm
    QDialog* monthlyStats = nullptr;    // TMonthlyStatsForm
    QDialog* about = nullptr;           // TOProgramu
    QDialog* sentMessages = nullptr;    // TGetSMSStatus
    QDialog* gatewaySettings = nullptr; // GatewaySettingsWindow
    QDialog* studentImport = nullptr;   // StudentImportWindow
    QDialog* studentExport = nullptr;   // StudentExportWindow
    QDialog* processingRecord = nullptr; // ProcessingRecordWindow
    QDialog* retention = nullptr;       // RetentionWindow
};
