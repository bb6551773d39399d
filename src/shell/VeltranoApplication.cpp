#include "shell/VeltranoApplication.h"

#include "data/ServerLocation.h"
#include "data/ServerPasswords.h"

#include "data/DataModuleUnit.h"
#include "windows/records/ClassMgmnt.h"
#include "windows/records/MessageMgmnt.h"
#include "windows/records/PrestaviMgmnt.h"
#include "windows/records/SchoolMgmnt.h"
#include "windows/records/StudentExportWindow.h"
#include "windows/reports/ProcessingRecordWindow.h"
#include "windows/reports/RetentionWindow.h"
#include "windows/records/StudentImportWindow.h"
#include "windows/records/StudentMgmnt.h"
#include "windows/reports/MonStatMgmnt.h"
#include "windows/reports/SMSStatMgmnt.h"
#include "shell/MainUnit.h"
#include "widgets/Pictures.h"
#include "startup/QtTranslations.h"
#include "shell/StartupReporter.h"
#include "shell/about.h"
#include "data/DatabasePlaces.h"
#include "shell/DisplayConnectionGuard.h"
#include "shell/GraphicalDesktop.h"
#include "shell/FirstStartBox.h"
#include "shell/ServerLogin.h"
#include "windows/gateway/GatewaySettingsWindow.h"
#include "startup/StartupArguments.h"
#include "widgets/EnterKeyRule.h"
#include "widgets/MessageBox.h"
#include "VeltranoVersion.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QTimer>
#include <cstdio>
#include <optional>

VeltranoApplication::VeltranoApplication(const QString& databasePath)
    : VeltranoApplication(std::make_unique<TPodatki>(databasePath))
{
}

VeltranoApplication::VeltranoApplication(std::unique_ptr<TPodatki> podatki)
{
    InstallQtTranslations();
    EnterKeyRule::Install();
    // Every window's creation already reads the database: the data module comes first.
    m_podatki = std::move(podatki);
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
    windows.about = Create<TOProgramu>(main, *m_podatki);
    windows.sentMessages = Create<TGetSMSStatus>(*m_podatki, main);
    windows.gatewaySettings = Create<GatewaySettingsWindow>(*m_podatki, main);
    windows.studentImport = Create<StudentImportWindow>(*m_podatki, main);
    windows.studentExport = Create<StudentExportWindow>(*m_podatki, main);
    windows.processingRecord = Create<ProcessingRecordWindow>(*m_podatki, main);
    windows.retention = Create<RetentionWindow>(*m_podatki, main);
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

QString VeltranoApplication::DatabasePath() const
{
    return m_podatki->DatabasePath();
}

void VeltranoApplication::ShowMainWindow()
{
    m_mainForm->show();
}

namespace {

void Print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// A command line in error, --help and --version are answered at once: the exit status.
std::optional<int> AnswerWithoutWindows(const StartupArguments& arguments)
{
    if (!arguments.error.isEmpty()) {
        Print(stderr, QStringLiteral("veltrano: %1\n%2").arg(arguments.error, StartupArguments::Usage()));
        return 2;
    }
    if (arguments.showHelp) Print(stdout, StartupArguments::Usage());
    else if (arguments.showVersion) Print(stdout, QStringLiteral("Veltrano %1\n").arg(QLatin1String(kVeltranoVersion)));
    else return std::nullopt;
    return 0;
}

// The file named on the command line, else the first of the usual places that
// holds one, else the answer of the first-start box (none: the user left).
// A server named on the command line is remembered as a chosen file is; a password
// written into its address is kept in memory only.
QString UseServer(const QString& location)
{
    const QString address = WithoutPassword(location);
    if (const QString password = PasswordIn(location); !password.isEmpty()) ServerPasswords::Remember(address, password);
    DatabasePlaces::Standard().Remember(address);
    return address;
}

std::optional<QString> ChooseDatabase(const StartupArguments& arguments)
{
    if (!arguments.databasePath.isEmpty())
        return IsServerLocation(arguments.databasePath) ? UseServer(arguments.databasePath) : arguments.databasePath;
    const DatabasePlaces places = DatabasePlaces::Standard();
    if (std::optional<QString> found = places.Find()) return found;
    if (arguments.startAndQuit) return std::nullopt;
    return FirstStartBox(places).Ask();
}

// The installers' check: the program starts whole on the file, says what a user
// would have been told, and ends with 0 only when nothing went wrong.
// The data module for the database chosen. A server that wants a password gets it
// from a box; none when the user cancelled it, which is said before the program ends.
std::unique_ptr<TPodatki> OpenChosen(const QString& location, bool startAndQuit)
{
    // The installers' check asks nobody: a missing password is reported as any failure.
    if (!IsServerLocation(location) || startAndQuit) return std::make_unique<TPodatki>(location);
    ServerLogin::Result login = ServerLogin::Connect(location, nullptr);
    if (login.outcome != ServerLogin::Outcome::Cancelled) return std::move(login.podatki);
    const QString said = QStringLiteral("Geslo za bazo %1 ni bilo vpisano, zato se program ne more povezati z njo in "
                                        "se konča.")
                             .arg(ShownServerLocation(location));
    MessageBox::Warning(nullptr, QStringLiteral("Veltrano"), said);
    Print(stderr, QStringLiteral("veltrano: %1\n").arg(said));
    return nullptr;
}

int StartAndQuit(const VeltranoApplication& veltrano)
{
    int boxes = 0;
    for (const MessageBox::ShownBox& box : MessageBox::ShownBoxes()) {
        Print(stderr, QStringLiteral("veltrano: %1: %2\n").arg(box.title, box.text));
        ++boxes;
    }
    if (boxes > 0) return 1;
    Print(stdout, QStringLiteral("Veltrano %1 je začel z bazo %2\n")
                      .arg(QLatin1String(kVeltranoVersion), veltrano.DatabasePath()));
    return 0;
}

} // namespace

int RunVeltrano(int argc, char** argv)
{
    // Read before the window system is reached, so --version and --help work without a display.
    QStringList argumentList;
    for (int index = 0; index < argc; ++index) argumentList << QString::fromLocal8Bit(argv[index]);
    const StartupArguments arguments = StartupArguments::Parse(argumentList);
    if (const std::optional<int> answered = AnswerWithoutWindows(arguments)) return *answered;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (const QString missing = GraphicalDesktop::Missing(environment); !missing.isEmpty()) {
        Print(stderr, missing);
        return 1;
    }

    std::optional<DisplayConnectionGuard> connecting(std::in_place, GraphicalDesktop::Unreachable(environment));
    QApplication application(argc, argv);
    connecting.reset();
    // The class of the windows' WM_CLASS on X11, and the menu entry on Wayland: the
    // desktop ties the windows to the entry by these.
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kVeltranoAppId));
    QApplication::setApplicationVersion(QString::fromLatin1(kVeltranoVersion));
    QApplication::setWindowIcon(PictureIcon(Picture::Program));
    // The first-start box and its file dialog already speak Slovenian.
    InstallQtTranslations();
    // Boxes are recorded, not shown, so that the check never waits for a user.
    if (arguments.startAndQuit) MessageBox::SetTestMode(true);
    const std::optional<QString> databasePath = ChooseDatabase(arguments);
    if (!databasePath) {
        if (!arguments.startAndQuit) return 0;
        Print(stderr, QStringLiteral("veltrano: baze ni; navedite jo z --database\n"));
        return 1;
    }
    std::unique_ptr<TPodatki> podatki = OpenChosen(*databasePath, arguments.startAndQuit);
    if (!podatki) return 1;
    VeltranoApplication veltrano(std::move(podatki));
    veltrano.ShowMainWindow();
    if (arguments.startAndQuit)
        QTimer::singleShot(0, &application, [&veltrano] { QApplication::exit(StartAndQuit(veltrano)); });
    return application.exec();
}
