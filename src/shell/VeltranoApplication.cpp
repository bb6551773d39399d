#include "shell/VeltranoApplication.h"

#include "data/DataModuleUnit.h"
#include "windows/records/ClassMgmnt.h"
#include "windows/records/MessageMgmnt.h"
#include "windows/records/PrestaviMgmnt.h"
#include "windows/records/SchoolMgmnt.h"
#include "windows/records/StudentExportWindow.h"
#include "windows/records/StudentImportWindow.h"
#include "windows/records/StudentMgmnt.h"
#include "windows/reports/MonStatMgmnt.h"
#include "windows/reports/SMSStatMgmnt.h"
#include "shell/MainUnit.h"
#include "widgets/Pictures.h"
#include "shell/QtTranslations.h"
#include "shell/StartupReporter.h"
#include "shell/about.h"

#include <QApplication>

VeltranoApplication::VeltranoApplication(const QString& databasePath)
{
    InstallQtTranslations();
    // Every window's creation already reads the database: the data module comes first.
    m_podatki = std::make_unique<TPodatki>(databasePath);
    m_startOrder << QStringLiteral("TPodatki");
    m_reporter = std::make_unique<StartupReporter>(*m_podatki);
    m_reporter->ReportDatabase();

    m_mainForm.reset(Create<TMainForm>(*m_podatki));
    QWidget* main = m_mainForm.get();
    NavigationWindows windows;
    windows.classManage = Create<TClassManageForm>(*m_podatki, main);
    windows.studentManage = Create<TStudentManageForm>(*m_podatki, main);
    windows.schoolManage = Create<TSchoolManageForm>(*m_podatki, main);
    windows.messageManage = Create<TMessageManageForm>(*m_podatki, main);
    windows.prestaviManage = Create<TPrestaviManageForm>(*m_podatki, main);
    windows.monthlyStats = Create<TMonthlyStatsForm>(*m_podatki, main);
    windows.about = Create<TOProgramu>(main, m_podatki->DatabasePath());
    windows.sentMessages = Create<TGetSMSStatus>(*m_podatki, main);
    windows.studentImport = Create<TStudentImportForm>(*m_podatki, main);
    windows.studentExport = Create<TStudentExportForm>(*m_podatki, main);
    m_mainForm->AttachWindows(windows);
    m_mainForm->SetStartupReporter(m_reporter.get());
}

// The windows go with the main window, before the data module they use.
VeltranoApplication::~VeltranoApplication() = default;

template <typename Window, typename... Arguments>
Window* VeltranoApplication::Create(Arguments&&... arguments)
{
    auto* window = new Window(std::forward<Arguments>(arguments)...);
    m_startOrder << QString::fromLatin1(window->metaObject()->className());
    m_reporter->RunCreationHandler(window, [window] { window->FormCreate(); });
    return window;
}

void VeltranoApplication::ShowMainWindow()
{
    m_mainForm->show();
}

int RunVeltrano(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QApplication::setWindowIcon(PictureIcon(Picture::Program));
    VeltranoApplication veltrano;
    veltrano.ShowMainWindow();
    return application.exec();
}
