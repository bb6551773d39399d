#include "shell/MainUnit.h"

#include "widgets/HandlerGuard.h"
#include "shell/HelpViewer.h"
#include "widgets/Pictures.h"
#include "shell/StartupReporter.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {

const QSize kOuterSize(780, 565);
constexpr int kDelimiterTop = 40;
constexpr int kToolButtonTop = 4;
constexpr int kToolButtonSize = 32;

} // namespace

TMainForm::TMainForm(TPodatki& podatki)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Veltrano"));
    setWindowIcon(PictureIcon(Picture::Program));
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    BuildMenu();
    BuildToolButtons();
    BuildDelimiter();
    BuildClassArea();
    BuildStudentArea();
    BuildRecipientListArea();
    BuildMessageArea();
    BuildRecipientKindArea();
    BuildSendingArea();
    BuildExitArea();
    ConnectNavigation();
    ConnectWorkingAreas();
    SetOuterSize(this, kOuterSize);
    DrawDelimiter();
}

void TMainForm::FormCreate()
{
    // The settings do not depend on the database: they are loaded also when it failed.
    try {
        LoadWorkingAreas();
    } catch (...) {
        LoadGatewaySettings();
        throw;
    }
    LoadGatewaySettings();
}

void TMainForm::AttachWindows(const NavigationWindows& windows)
{
    m_windows = windows;
    for (QDialog* window : {windows.classManage, windows.studentManage, windows.schoolManage, windows.messageManage,
                            windows.prestaviManage, windows.monthlyStats}) {
        if (window) connect(window, &QDialog::finished, this, &TMainForm::RecordWindowClosed);
    }
}

void TMainForm::BuildMenu()
{
    menuBar()->setObjectName(QStringLiteral("GlavniMeni"));

    Glavnimeni1 = menuBar()->addMenu(QStringLiteral("&Glavni meni"));
    Glavnimeni1->setObjectName(QStringLiteral("Glavnimeni1"));
    Izhod1 = AddMenuItem(Glavnimeni1, QStringLiteral("Izhod1"), QStringLiteral("I&zhod"), Picture::Exit);

    Statistika1 = menuBar()->addMenu(QStringLiteral("&Statistika"));
    Statistika1->setObjectName(QStringLiteral("Statistika1"));
    Prikaistatistikopomesecih1 = AddMenuItem(Statistika1, QStringLiteral("Prikaistatistikopomesecih1"),
                                             QStringLiteral("Statistika po &mesecih"), Picture::MonthlyStats);
    Pregledposlanihsporoil1 = AddMenuItem(Statistika1, QStringLiteral("Pregledposlanihsporoil1"),
                                          QStringLiteral("Pregle&d poslanih sporočil"), Picture::SentMessages);

    Nastavitve1 = menuBar()->addMenu(QStringLiteral("&Nastavitve"));
    Nastavitve1->setObjectName(QStringLiteral("Nastavitve1"));
    ClassMgmntMenuItem = AddMenuItem(Nastavitve1, QStringLiteral("ClassMgmntMenuItem"),
                                     QStringLiteral("Upravljanje z &razredi"), Picture::Classes);
    Upravljanjezuenci1 = AddMenuItem(Nastavitve1, QStringLiteral("Upravljanjezuenci1"),
                                     QStringLiteral("Upravljanje z &učenci"), Picture::Students);
    UpravljanjesSMSsporoili1 = AddMenuItem(Nastavitve1, QStringLiteral("UpravljanjesSMSsporoili1"),
                                           QStringLiteral("Upravljanje s SMS-s&poročili"), Picture::Templates);
    Podatkiooli1 = AddMenuItem(Nastavitve1, QStringLiteral("Podatkiooli1"),
                               QStringLiteral("Upravljanje s podatki o šo&li"), Picture::School);
    Letnoprestavljanjerazredov1 = AddMenuItem(Nastavitve1, QStringLiteral("Letnoprestavljanjerazredov1"),
                                              QStringLiteral("Letno prestavljanje r&azredov"), Picture::Promotion);

    Pomo1 = menuBar()->addMenu(QStringLiteral("P&omoč"));
    Pomo1->setObjectName(QStringLiteral("Pomo1"));
    Pomo2 = AddMenuItem(Pomo1, QStringLiteral("Pomo2"), QStringLiteral("Sploš&na pomoč"), Picture::HelpBlue);
    Oprogramu1 = AddMenuItem(Pomo1, QStringLiteral("Oprogramu1"), QStringLiteral("O programu"), Picture::About);
}

QAction* TMainForm::AddMenuItem(QMenu* menu, const QString& name, const QString& caption, Picture picture)
{
    QAction* action = menu->addAction(PictureIcon(picture, 16), caption);
    action->setObjectName(name);
    return action;
}

void TMainForm::BuildToolButtons()
{
    struct ToolButton {
        QToolButton* TMainForm::*member;
        const char* name;
        const char* hint;
        Picture picture;
        int left;
    };
    // Four groups, left to right: leaving; reports; records; about.
    static const ToolButton buttons[] = {
        {&TMainForm::SpeedButton6, "SpeedButton6", "Izhod iz programa", Picture::Exit, 8},
        {&TMainForm::SpeedButton8, "SpeedButton8", "Statistika po mesecih", Picture::MonthlyStats, 56},
        {&TMainForm::SpeedButton10, "SpeedButton10", "Pregled poslanih sporočil", Picture::SentMessages, 90},
        {&TMainForm::SpeedButton1, "SpeedButton1", "Upravljanje z razredi", Picture::Classes, 138},
        {&TMainForm::SpeedButton2, "SpeedButton2", "Upravljanje z učenci", Picture::Students, 172},
        {&TMainForm::SpeedButton3, "SpeedButton3", "Upravljanje s SMS-sporočili", Picture::Templates, 206},
        {&TMainForm::SpeedButton4, "SpeedButton4", "Upravljanje s podatki o šoli", Picture::School, 240},
        {&TMainForm::SpeedButton5, "SpeedButton5", "Letno prestavljanje razredov", Picture::Promotion, 274},
        {&TMainForm::SpeedButton9, "SpeedButton9", "O programu", Picture::About, 322},
    };
    for (const ToolButton& button : buttons)
        this->*button.member = MakeSpeedButton(QString::fromLatin1(button.name), QString::fromUtf8(button.hint),
                                               button.picture, button.left);
}

QToolButton* TMainForm::MakeSpeedButton(const QString& name, const QString& hint, Picture picture, int left)
{
    auto* button = new QToolButton(m_client);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setIcon(PictureIcon(picture, 24));
    button->setIconSize(QSize(24, 24));
    button->setGeometry(left, kToolButtonTop, kToolButtonSize, kToolButtonSize);
    return button;
}

void TMainForm::BuildDelimiter()
{
    Delimiter = new QFrame(m_client);
    Delimiter->setObjectName(QStringLiteral("Delimiter"));
    Delimiter->setAutoFillBackground(true);
    QPalette white = Delimiter->palette();
    white.setColor(QPalette::Window, Qt::white);
    Delimiter->setPalette(white);
}

void TMainForm::DrawDelimiter()
{
    Delimiter->setGeometry(0, kDelimiterTop, width(), 1);
}

void TMainForm::ConnectNavigation()
{
    connect(Izhod1, &QAction::triggered, this, &TMainForm::Izhod1Click);
    connect(Prikaistatistikopomesecih1, &QAction::triggered, this, &TMainForm::Prikaistatistikopomesecih1Click);
    connect(Pregledposlanihsporoil1, &QAction::triggered, this, &TMainForm::Pregledposlanihsporoil1Click);
    connect(ClassMgmntMenuItem, &QAction::triggered, this, &TMainForm::ClassMgmntMenuItemClick);
    connect(Upravljanjezuenci1, &QAction::triggered, this, &TMainForm::Upravljanjezuenci1Click);
    connect(UpravljanjesSMSsporoili1, &QAction::triggered, this, &TMainForm::UpravljanjesSMSsporoili1Click);
    connect(Podatkiooli1, &QAction::triggered, this, &TMainForm::Podatkiooli1Click);
    connect(Letnoprestavljanjerazredov1, &QAction::triggered, this, &TMainForm::Letnoprestavljanjerazredov1Click);
    connect(Pomo2, &QAction::triggered, this, &TMainForm::Pomo2Click);
    connect(Oprogramu1, &QAction::triggered, this, &TMainForm::Oprogramu1Click);

    connect(SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TMainForm::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TMainForm::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TMainForm::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TMainForm::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TMainForm::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TMainForm::SpeedButton8Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TMainForm::SpeedButton9Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TMainForm::SpeedButton10Click);

    connect(BitBtn1, &QPushButton::clicked, this, &TMainForm::BitBtn1Click);
}

void TMainForm::showEvent(QShowEvent* event)
{
    FormShow();
    // The window manager tells the frame only once the window is up.
    m_placeWhenFramed = true;
    QMainWindow::showEvent(event);
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_placeWhenFramed) {
        m_placeWhenFramed = false;
        SetOuterSize(this, kOuterSize);
        DrawDelimiter();
    }
    return QMainWindow::event(event);
}

void TMainForm::FormShow()
{
    SetOuterSize(this, kOuterSize);
    DrawDelimiter();
    const auto steps = [this] { UpdateSendState(); };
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
    if (m_helpViewer) m_helpViewer->close();
    QCoreApplication::quit();
}

void TMainForm::OpenWindow(QDialog* window)
{
    if (window) window->exec();
}

void TMainForm::RecordWindowClosed()
{
    GuardHandler(this, [this] { LoadClassList(); });
}

void TMainForm::Izhod1Click()
{
    close();
}

void TMainForm::BitBtn1Click()
{
    close();
}

void TMainForm::Pomo2Click()
{
    const QString helpFile = QDir::current().filePath(QStringLiteral("veltrano.HLP"));
    if (!m_helpViewer) m_helpViewer = new HelpViewer(this);
    GuardHandler(this, [this, &helpFile] { m_helpViewer->ShowFile(helpFile); });
}

void TMainForm::Oprogramu1Click()
{
    OpenWindow(m_windows.about);
}

void TMainForm::ClassMgmntMenuItemClick()
{
    OpenWindow(m_windows.classManage);
}

void TMainForm::Upravljanjezuenci1Click()
{
    OpenWindow(m_windows.studentManage);
}

void TMainForm::UpravljanjesSMSsporoili1Click()
{
    OpenWindow(m_windows.messageManage);
}

void TMainForm::Podatkiooli1Click()
{
    OpenWindow(m_windows.schoolManage);
}

void TMainForm::Letnoprestavljanjerazredov1Click()
{
    OpenWindow(m_windows.prestaviManage);
}

void TMainForm::Prikaistatistikopomesecih1Click()
{
    OpenWindow(m_windows.monthlyStats);
}

void TMainForm::Pregledposlanihsporoil1Click()
{
    OpenWindow(m_windows.sentMessages);
}

void TMainForm::SpeedButton1Click()
{
    ClassMgmntMenuItemClick();
}

void TMainForm::SpeedButton2Click()
{
    Upravljanjezuenci1Click();
}

void TMainForm::SpeedButton3Click()
{
    UpravljanjesSMSsporoili1Click();
}

void TMainForm::SpeedButton4Click()
{
    Podatkiooli1Click();
}

void TMainForm::SpeedButton5Click()
{
    Letnoprestavljanjerazredov1Click();
}

void TMainForm::SpeedButton6Click()
{
    BitBtn1Click();
}

void TMainForm::SpeedButton8Click()
{
    Prikaistatistikopomesecih1Click();
}

void TMainForm::SpeedButton9Click()
{
    Oprogramu1Click();
}

void TMainForm::SpeedButton10Click()
{
    Pregledposlanihsporoil1Click();
}
