// Start-up to the shown main window as the staff wait for it, a whole process from
// its start, on the demo school and at 20,000 and 100,000 students (all of them in
// the recipient list), with the process's peak memory:
//   BM_StartToShownMainWindow  this program started as the program: the data module,
//                              every window and their loading, the main window shown
//   BM_StartupReference        its floor, a process of the same program and libraries
//                              that reads the rows the main window shows with plain
//                              SQLite on a connection of its own, puts them into the
//                              same widgets (list, class and message type choices,
//                              the first class's pupils), builds the same menus and
//                              tool buttons (AddNavigationBare) and shows that bare
//                              window; the program's other windows, made hidden at
//                              start, have no counterpart in it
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
#include <QListWidget>
#include <QMainWindow>
#include <QProcess>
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

// What the main window shows at start, read bare and put into the same widgets.
bool ShowBareWindow(sqlite3* connection)
{
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    AddNavigationBare(window, client);
    auto* list = new QListWidget(client);
    // As the program's list: every row one line, laid out from the first.
    list->setUniformItemSizes(true);
    list->addItems(ReadRowsBare(connection, kShownRecipientRows));
    auto* classes = new QComboBox(client);
    classes->addItems(ReadRowsBare(connection, "SELECT Year || '. ' || Division || ', ' || TeacherName FROM Class "
                                               "ORDER BY Year COLLATE SLOVENIAN, Division COLLATE SLOVENIAN, ID"));
    auto* types = new QComboBox(client);
    types->addItems(ReadRowsBare(connection, "SELECT ShortDesc FROM Sporocila ORDER BY ShortDesc COLLATE SLOVENIAN"));
    const QStringList students = ReadRowsBare(
        connection, "SELECT Name || ' ' || Surname FROM Student WHERE ClassID = (SELECT ID FROM Class ORDER BY Year "
                    "COLLATE SLOVENIAN, Division COLLATE SLOVENIAN, ID LIMIT 1) ORDER BY Surname COLLATE SLOVENIAN, "
                    "Name COLLATE SLOVENIAN, ID");
    for (int i = 0; i < students.size(); ++i)
        (new QCheckBox(students[i], client))->setGeometry(24 + 136 * (i / 13), 24 + 22 * (i % 13), 132, 20);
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


