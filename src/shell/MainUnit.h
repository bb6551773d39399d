#pragma once

#include "compose/SendingPlan.h"
#include "gateway/GatewaySettings.h"
#include "help/StepGuide.h"
#include "shell/GuidePictures.h"
#include "shell/NavigationWindows.h"

#include <QMainWindow>
#include <QPointer>
#include <optional>
#include <span>

class ClassStudentsPanel;
class HelpPanel;
class HelpViewer;
class MainNavigation;
class MessagePanel;
class QDialog;
class QTimer;
class RecipientListPanel;
class RecipientsSendingPanel;
class ScreenEdgeKeeper;
class StartupReporter;
class TPodatki;

// The main window: the program's home. Its menu and tool buttons lead to every
// other window; its panels hold the class and student choice, the recipient list,
// the message, the recipients and the sending. The handlers here tie the panels
// together.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TPodatki& podatki);

    // The creation handler, run by the start-up once the window exists.
    void FormCreate();
    // The windows that the menu and the tool buttons open.
    void AttachWindows(const NavigationWindows& windows);
    // The first showing ends the start-up: its errors are reported as the start-up's.
    void SetStartupReporter(const StartupReporter* reporter) { m_startupReporter = reporter; }

    // Operations of the working areas.
    void ShowRecipientList();
    void LoadMessageTypes();
    void LoadClassList();
    void UpdateSendState();
    void MeasureEntityLengths();

signals:
    // LoadClassList has begun.
    void LoadingClassList();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    // "I&zhod", "Zapri" and "Izhod iz programa".
    void EndProgram();
    // "Sploš&na pomoč": the help file of the working folder.
    void OnHelpChosen();
    // F1: the help file at the section of window, over it.
    void ShowHelpFor(QWidget* window);

    // Working areas.
    void ListRazredovChange();
    void CheckBoxClick();
    void CheckAllClick();
    void FillTheListBoxClick();
    void OdstraniIzbraneClick();
    void OdstraniVseClick();
    void CBBaseClick();
    void CBStudentClick();
    void CBFatherClick();
    void CBMotherClick();
    void TipSporocilaChange();
    void TipSporocilaMemoChange();
    void PosljiClick();
    void PredogledClick();

    // Step guide.
    void BlinkTimerTimer();

private:
    void FormShow();
    void StartGuideStage(int stage);
    void ShowGuideLooks();
    void FormClose();

    void BuildNavigation();
    void ConnectWorkingAreas();
    // The creation handler's steps that read the database.
    void LoadWorkingAreas();
    void RefreshAfterListChange(bool showList);
    void RecipientKindClicked();
    void CountMessage();
    void LoadGatewaySettings();
    void SendMessages();
    // The run's plan as the window stands now.
    SendingPlan PlanRun() const;
    void ShowPreview(SendingPlan plan);
    void FitToClientSize();
    // What the main window reads again once a window it opened has closed.
    struct AfterClosing {
        bool classList = false;     // also restarts the step guide
        bool recipientList = false; // students deleted or moved meanwhile
        bool messageTypes = false;  // templates added, changed or deleted meanwhile
        bool gatewaySettings = false;
    };
    // One way out of the main window: a menu item with its tool button, and the
    // window it opens or the action it runs.
    struct NavigationRoute;
    static std::span<const NavigationRoute> Routes();
    void OpenWindow(QDialog* window);
    void AddHelpKey(QWidget* window);
    void ReloadAfterClosing(AfterClosing reload);

    TPodatki& m_podatki;
    NavigationWindows m_windows;
    QWidget* m_client;
    MainNavigation* m_navigation;
    ClassStudentsPanel* m_classStudents;
    RecipientListPanel* m_recipientList;
    MessagePanel* m_message;
    RecipientsSendingPanel* m_recipientsSending;
    HelpPanel* m_helpPanel;
    // Made once the client area exists, and held by value: the window owns it.
    std::optional<GuidePictures> m_guidePictures;
    StepGuide m_guide;
    QTimer* BlinkTimer;
    // Owned by the window it was last shown over.
    QPointer<HelpViewer> m_helpViewer;
    const StartupReporter* m_startupReporter = nullptr;
    // At start only: a window manager that places the window past the screen's
    // edge after the program did is undone, until the user first works in it.
    ScreenEdgeKeeper* m_screenEdgeKeeper;
    bool m_shownOnce = false;

    // Loaded at creation; when they could not be, "Pošlji!" shows why.
    std::optional<GatewaySettings> m_gatewaySettings;
    QString m_gatewaySettingsError;
};
