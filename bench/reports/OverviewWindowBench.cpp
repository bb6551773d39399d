// The sent messages overview as the staff meet it, with logs of 20,000 and 200,000
// messages: the window shown with its first page, beside the floor in the same run
// (the same rows read with plain SQLite, formatted, and put into the same widgets in
// a bare window of the same size); and start-up to the shown main window with an
// empty log and with 200,000 messages, in time and in the memory the process holds.
#include "SentLog.h"
#include "StartupLoop.h"

#include "reports/SentMessagesModel.h"
#include "reports/SentMessagesQuery.h"
#include "shell/MainUnit.h"
#include "shell/VeltranoApplication.h"
#include "widgets/MessageBox.h"
#include "widgets/Pictures.h"
#include "windows/reports/SMSStatMgmnt.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QListView>
#include <QStringListModel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr const char* kMemoryArgument = "--startup-memory-of";

void Settle(QWidget& window, benchmark::State& state)
{
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not shown");
    // The first paint of the list, not only the window's frame.
    QCoreApplication::processEvents();
}

// The overview makes its index in list order at its first showing; the floor reads with it too.
SentLog& IndexedLog(int messages)
{
    SentLog& log = SentLog::OfLength(messages);
    return log;
}

void BM_ShowOverview(benchmark::State& state)
{
    SentLog& log = IndexedLog(int(state.range(0)));
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 1024, 700);
    // Made once, as the start-up makes it; every showing reads the log anew.
    TGetSMSStatus overview(log.db.Podatki(), &mainWindow);
    overview.FormCreate();
    for (auto _ : state) {
        overview.show();
        Settle(overview, state);
        state.PauseTiming();
        if (overview.findChild<QListView*>("SMSListBox")->model()->rowCount() != SentMessagesModel::kPageSize)
            state.SkipWithError("no first page");
        overview.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The overview's widgets in a plain dialog of its size: the filter row, the list
// and the text in their group boxes, and the four buttons with their pictures.
void BuildBareOverview(QDialog& window, QStringListModel& lines)
{
    window.resize(780, 520);
    auto* layout = new QGridLayout(&window);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Stanje:"), &window));
    auto* states = new QComboBox(&window);
    states->addItems({"Vsa", "Pošiljam", "Poslano", "Neodposlano", "Druga stanja"});
    filter->addWidget(states);
    filter->addWidget(new QCheckBox(QStringLiteral("Obdobje od"), &window));
    for (int end = 0; end < 2; ++end) {
        auto* date = new QDateEdit(QDate::currentDate(), &window);
        date->setCalendarPopup(true);
        filter->addWidget(date);
    }
    filter->addWidget(new QLabel(QStringLiteral("Išči:"), &window));
    filter->addWidget(new QLineEdit(&window), 1);
    layout->addLayout(filter, 0, 0, 1, 2);
    auto* listGroup = new QGroupBox(QStringLiteral("Seznam poslanih sporočil in stanje sporočila"), &window);
    auto* list = new QListView(listGroup);
    list->setUniformItemSizes(true);
    list->setModel(&lines);
    (new QVBoxLayout(listGroup))->addWidget(list);
    auto* textGroup = new QGroupBox(QStringLiteral("Besedilo izbranega sporočila"), &window);
    (new QVBoxLayout(textGroup))->addWidget(new QPlainTextEdit(textGroup));
    auto* middle = new QHBoxLayout;
    middle->addWidget(listGroup, 3);
    middle->addWidget(textGroup, 1);
    layout->addLayout(middle, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (const auto& [caption, picture] :
         {std::pair{"Osveži", Picture::SentMessages}, std::pair{"Pošlji znova", Picture::SendBlue},
          std::pair{"Izvozi v datoteko …", Picture::Templates}, std::pair{"Nazaj v program", Picture::Back}})
        buttons->addWidget(new QPushButton(PictureIcon(picture, 16), QString::fromUtf8(caption), &window));
    layout->addLayout(buttons, 2, 0, 1, 2);
}

void BM_BareOverview(benchmark::State& state)
{
    SentLog& log = IndexedLog(int(state.range(0)));
    sqlite3* connection = nullptr;
    sqlite3_open_v2(log.db.Path().toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    QDialog window;
    QStringListModel lines;
    BuildBareOverview(window, lines);
    for (auto _ : state) {
        lines.setStringList(ReadFirstPageBare(connection, SentMessagesModel::kPageSize));
        window.show();
        Settle(window, state);
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    sqlite3_close(connection);
}

void BM_StartToShownMainWindow(benchmark::State& state)
{
    TimeStartToShownMainWindow(SentLog::OfLength(int(state.range(0))).db.Path(), state);
}

// A fresh process starts the program and says how much memory it holds once the
// main window is shown.
void BM_StartupMemory(benchmark::State& state)
{
    SentLog& log = SentLog::OfLength(int(state.range(0)));
    double residentMb = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kMemoryArgument), log.db.Path()});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) state.SkipWithError("start-up failed");
        residentMb = child.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    }
    state.counters["resident_MB"] = residentMb;
}

int ReportStartupMemory(const QString& databasePath)
{
    VeltranoApplication veltrano(databasePath);
    veltrano.ShowMainWindow();
    if (!QTest::qWaitForWindowExposed(&veltrano.MainForm())) return 1;
    QCoreApplication::processEvents();
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) std::printf("%s\n", line.mid(6).trimmed().split(' ').first().constData());
    return 0;
}

BENCHMARK(BM_BareOverview)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_ShowOverview)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_StartToShownMainWindow)
    ->Arg(0)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_StartupMemory)->Arg(0)->Arg(200000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MessageBox::SetTestMode(true);
    if (argc == 3 && qstrcmp(argv[1], kMemoryArgument) == 0)
        return ReportStartupMemory(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
