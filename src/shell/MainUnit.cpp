/*
 * Puts the main window together from its navigation, four working areas, help panel and step
 * guide, and carries it from start to quit. After the constructor has built the parts, FormCreate
 * loads the areas and the gateway settings, and each showing passes through FormShow. A timer
 * ticks all the while and has the guide's pictures set again when the guide reports a change.
 * Closing the window ends the program.
 */
#include "shell/MainUnit.h"

#include "shell/ClassStudentsPanel.h"
#include "shell/GuidePictures.h"
#include "shell/HelpViewer.h"
#include "shell/MainNavigation.h"
#include "shell/MessagePanel.h"
#include "shell/RecipientListPanel.h"
#include "shell/RecipientsSendingPanel.h"
#include "shell/StartupReporter.h"
#include "widgets/FormControls.h"
#include "widgets/FramedPlacement.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/Pictures.h"
#include "widgets/ScreenEdgeKeeper.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

namespace {

// Inside the frame, menu bar included: what the working areas were laid out for.
const QSize kClientSize(780, 565);
constexpr int kBlinkIntervalMs = 500;

} // namespace

TMainForm::TMainForm(TPodatki& podatki)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                               | Qt::MSWindowsFixedSizeDialogHint),
      m_podatki(podatki), m_screenEdgeKeeper(new ScreenEdgeKeeper(this, ScreenEdgeKeeper::Until::FirstInput))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Veltrano"));
    setWindowIcon(PictureIcon(Picture::Program));
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    // FitToClientSize further down draws the line through m_navigation, so the navigation has to
    // be built before it.
    BuildNavigation();
    m_classStudents = new ClassStudentsPanel(m_podatki, m_client);
    m_recipientList = new RecipientListPanel(m_podatki, m_client);
    m_message = new MessagePanel(m_podatki, m_client);
    m_recipientsSending = new RecipientsSendingPanel(m_podatki, m_client);
    m_helpPanel = HelpPanel::Attach(m_client, MainWindowHelp());
    // Filled only now because the pictures need the client widget as the parent of their labels.
    m_guidePictures.emplace(m_client);
    ConnectWorkingAreas();
    // It runs all the time; the guide does nothing while it is idle.
    BlinkTimer = new QTimer(this);
    BlinkTimer->setObjectName(QStringLiteral("BlinkTimer"));
    BlinkTimer->setInterval(kBlinkIntervalMs);
    connect(BlinkTimer, &QTimer::timeout, this, &TMainForm::BlinkTimerTimer);
    BlinkTimer->start();
    FitToClientSize();
    new FramedPlacement(this, [this] { KeepInsideScreen(this); });
}

void TMainForm::FormCreate()
{
    // The settings do not depend on the database: they are loaded also when it failed.
    try {
        LoadWorkingAreas();
    } catch (...) {
        // The same steps as after a good load, done before the original exception is passed on to
        // the caller.
        LoadGatewaySettings();
        m_guide.Reset();
        throw;
    }
    LoadGatewaySettings();
    // Nothing blinks at start, whatever the loading started.
    m_guide.Reset();
}

void TMainForm::StartGuideStage(int stage)
{
    m_guide.StartGuideStage(stage);
}

void TMainForm::BlinkTimerTimer()
{
    if (m_guide.BlinkTimerTimer()) ShowGuideLooks();
}

// Sets all four targets at each change, whichever of them changed, so the window follows LookOf
// alone and needs no record of what it showed before.
void TMainForm::ShowGuideLooks()
{
    m_helpPanel->SetMarkPicture(QStringLiteral("UcenciHelp"),
                                m_guidePictures->HelpMark(m_guide.LookOf(GuideTarget::UcenciHelp)));
    m_classStudents->SetAddGlyph(m_guidePictures->AddGlyph(m_guide.LookOf(GuideTarget::FillTheListBox)));
    m_helpPanel->SetMarkPicture(QStringLiteral("SporociloHelp"),
                                m_guidePictures->HelpMark(m_guide.LookOf(GuideTarget::SporociloHelp)));
    m_recipientsSending->SetSendGlyph(m_guidePictures->SendGlyph(m_guide.LookOf(GuideTarget::Poslji)));
}

void TMainForm::FitToClientSize()
{
    FixClientSize(this, kClientSize);
    // Comes after the size is fixed, since the line takes its length from the window's width.
    m_navigation->DrawDelimiter(width());
}

void TMainForm::showEvent(QShowEvent* event)
{
    FormShow();
    // The edge keeper is started at the first showing only; hiding and showing the window again
    // does not restart it.
    if (!m_shownOnce) m_screenEdgeKeeper->Start();
    m_shownOnce = true;
    QMainWindow::showEvent(event);
}

void TMainForm::FormShow()
{
    FitToClientSize();
    NameControlsForScreenReaders(this);
    // Not the first tool button, where a Space would end the program.
    m_classStudents->FocusClassList();
    const auto steps = [this] { UpdateSendState(); };
    // A reporter, where one is set, handles the first showing only: it is dropped below, and later
    // showings run the same step under GuardHandler.
    if (m_startupReporter) m_startupReporter->RunCreationHandler(this, steps);
    else GuardHandler(this, steps);
    m_startupReporter = nullptr;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TMainForm::FormClose()
{
    // The help viewer is a top-level window of its own, so it is closed along with this one.
    if (m_helpViewer) m_helpViewer->close();
    // Asked for outright, not left to the closing of the last window. The call returns, and
    // closeEvent still accepts the event afterwards.
    QCoreApplication::quit();
}
