// Start-up to the shown main window as the staff wait for it, a whole process from
// its start, on the demo school and at 20,000 and 100,000 students (all of them in
// the recipient list), with the process's peak memory:
//   BM_StartToShownMainWindow  this program started as the program: the data module,
//                              every window and their loading, the main window shown
//   BM_StartupReference        its floor, a process of the same program and libraries
//                              that reads the rows the main window shows with plain
//                              SQLite on a connection of its own, puts them into the
//                              same widgets in the same group boxes (list, editable
//                              class and message type choices, the message text, the
//                              first class's pupils, the recipient kinds and the
//                              buttons), builds the same menus and tool buttons
//                              (AddNavigationBare) and shows that bare window; the
//                              program's other windows, made hidden at start, have
//                              no counterpart in it yet
// Each round starts a fresh process; the pairs are interleaved over five rounds.
// The process ends once the window is shown; its end is not timed.
#include "BareNavigation.h"
#include "BigSchool.h"
#include "InterleavedRun.h"

#include "data/SlovenianCollation.h"
#include "shell/MainUnit.h"
#include "shell/VeltranoApplication.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr const char* kProgramArgument = "--start-program";
constexpr const char* kBareArgument = "--start-bare";

// The school of a size; 0 is the demo school as it comes.
QString SchoolPath(int students)
{
    if (students > 0) return BigSchool::OfSize(students).db.Path();
    static TempDatabase demo(TempDatabase::Content::DemoSchool);
    return demo.Path();
}

// The peak resident memory of this process in kB.
QByteArray PeakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return "0";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first();
    return "0";
}

// Says the window is shown, with the peak memory, and ends at once.
int Shown()
{
    std::printf("%s\n", PeakMemory().constData());
    std::fflush(stdout);
    std::_Exit(0);
}

// Starts this benchmark as one of its children and times it until it says its
// window is shown.
void TimeProcess(benchmark::State& state, const char* mode)
{
    const QString path = SchoolPath(int(state.range(0)));
    double peakMb = 0;
    for (auto _ : state) {
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), path});
        if (!child.waitForReadyRead(120000)) state.SkipWithError("the window was not shown");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        child.waitForFinished(60000);
        peakMb = std::max(peakMb, child.readAllStandardOutput().trimmed().toDouble() / 1024.0);
        if (child.exitCode() != 0) state.SkipWithError("the start failed");
    }
    state.counters["peak_MB"] = peakMb;
}

void BM_StartToShownMainWindow(benchmark::State& state)
{
    TimeProcess(state, kProgramArgument);
}

void BM_StartupReference(benchmark::State& state)
{
    TimeProcess(state, kBareArgument);
}

int StartProgram(const QString& path)
{
    VeltranoApplication veltrano(path);
    veltrano.ShowMainWindow();
    if (!QTest::qWaitForWindowExposed(&veltrano.MainForm())) return 1;
    QCoreApplication::processEvents();
    return Shown();
}

// A bare prompted choice as the program's: editable, nothing inserted, a prompt.
QComboBox* PromptedChoiceBare(QRect place, const char* prompt, QWidget* parent)
{
    auto* choice = new QComboBox(parent);
    choice->setGeometry(place);
    choice->setEditable(true);
    choice->setInsertPolicy(QComboBox::NoInsert);
    choice->setPlaceholderText(QString::fromUtf8(prompt));
    return choice;
}

QGroupBox* GroupBare(QRect place, const char* caption, QWidget* parent)
{
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    group->setGeometry(place);
    return group;
}

QPushButton* ButtonBare(QRect place, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(place);
    return button;
}

QFrame* PanelBare(QRect place, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setGeometry(place);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// What the main window shows at start, read bare and put into the same widgets in
// the same group boxes: the class choice, the recipient list with its two buttons,
// the message type choice with its text and counts, the first class's pupils, the
// recipient kinds and the send, preview and close buttons.
bool ShowBareWindow(sqlite3* connection)
{
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    AddNavigationBare(window, client);
    QComboBox* classes = PromptedChoiceBare({10, 20, 253, 24}, "Izberite šolski razred",
                                            GroupBare({8, 56, 273, 50}, "Izberite razred", client));
    classes->addItems(ReadRowsBare(connection, "SELECT Year || '. ' || Division || ', ' || TeacherName FROM Class "
                                               "ORDER BY Year COLLATE SLOVENIAN, Division COLLATE SLOVENIAN, ID"));
    QGroupBox* listGroup = GroupBare({8, 112, 273, 180}, "Učenci, ki bodo prejeli SMS sporočilo", client);
    auto* list = new QListWidget(listGroup);
    list->setGeometry(10, 22, 253, 114);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // As the program's list: every row one line, laid out from the first.
    list->setUniformItemSizes(true);
    list->addItems(ReadRowsBare(connection, kShownRecipientRows));
    QFrame* listButtons = PanelBare({10, 140, 253, 34}, listGroup);
    ButtonBare({4, 4, 120, 26}, "Odstrani izbrane", listButtons);
    ButtonBare({129, 4, 120, 26}, "Odstrani vse", listButtons);
    QGroupBox* messageGroup = GroupBare({8, 298, 273, 205}, "Upravljanje s tipom sporočila in besedilom", client);
    QComboBox* types = PromptedChoiceBare({10, 22, 253, 24}, "Izberite tip sporočila", messageGroup);
    types->addItems(ReadRowsBare(connection, "SELECT ShortDesc FROM Sporocila ORDER BY ShortDesc COLLATE SLOVENIAN"));
    (new QPlainTextEdit(messageGroup))->setGeometry(10, 50, 253, 124);
    (new QLabel(QStringLiteral("Število znakov: 0"), messageGroup))->setGeometry(10, 178, 140, 20);
    (new QLabel(QStringLiteral("Število SMS-jev: 0"), messageGroup))->setGeometry(154, 178, 109, 20);
    QGroupBox* pupils = GroupBare({288, 56, 476, 313}, "Izberite učence razreda in jih dodajte v seznam", client);
    const QStringList students = ReadRowsBare(
        connection, "SELECT Name || ' ' || Surname FROM Student WHERE ClassID = (SELECT ID FROM Class ORDER BY Year "
                    "COLLATE SLOVENIAN, Division COLLATE SLOVENIAN, ID LIMIT 1) ORDER BY Surname COLLATE SLOVENIAN, "
                    "Name COLLATE SLOVENIAN, ID");
    for (int i = 0; i < students.size(); ++i)
        (new QCheckBox(students[i], pupils))->setGeometry(4 + 136 * (i / 13), 20 + 22 * (i % 13), 132, 20);
    QFrame* pupilButtons = PanelBare({288, 372, 476, 30}, client);
    (new QCheckBox(QStringLiteral("Izberi vse"), pupilButtons))->setGeometry(10, 4, 160, 22);
    ButtonBare({318, 2, 154, 26}, "Dodaj v seznam", pupilButtons);
    QGroupBox* kinds = GroupBare({288, 408, 241, 95}, "Prejemnik", client);
    const struct {
        const char* caption;
        QRect place;
    } kindBoxes[] = {{"Privzeto", {12, 24, 200, 22}},
                     {"Učenec", {12, 56, 78, 22}},
                     {"Oče", {94, 56, 62, 22}},
                     {"Mati", {160, 56, 72, 22}}};
    for (const auto& kind : kindBoxes) (new QCheckBox(QString::fromUtf8(kind.caption), kinds))->setGeometry(kind.place);
    QGroupBox* sending = GroupBare({536, 408, 105, 95}, "Pošiljanje", client);
    ButtonBare({8, 22, 89, 40}, "Pošlji!", sending);
    ButtonBare({8, 65, 89, 24}, "Predogled", sending);
    ButtonBare({8, 26, 100, 56}, "Zapri", GroupBare({648, 408, 116, 95}, "Izhod", client));
    window.resize(780, 565);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QCoreApplication::processEvents();
    return true;
}

int StartBare(const QString& path)
{
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    // The program's collation, so the classes and students come in its order.
    RegisterSlovenianCollation(connection);
    if (!ShowBareWindow(connection)) return 1;
    return Shown();
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(0)->Arg(20000)->Arg(100000)->Repetitions(5)->Iterations(3)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_StartupReference)->Apply(Sizes);
BENCHMARK(BM_StartToShownMainWindow)->Apply(Sizes);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MessageBox::SetTestMode(true);
    if (argc == 3 && qstrcmp(argv[1], kProgramArgument) == 0) return StartProgram(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], kBareArgument) == 0) return StartBare(QString::fromLocal8Bit(argv[2]));
    return RunInterleaved(argc, argv);
}


