// The sent messages overview as the staff meet it, with logs of 20,000 and 200,000
// messages (their index made with the schema, as for any school), each beside its
// floor in the same run:
//   ShowOverview:   the window shown with its first page. Floor: a bare window of
//                   the same widgets and size, shown with the same page read with
//                   plain SQLite (the program's columns and join), the names of its
//                   numbers looked up with one statement of the program's shape, the
//                   lines formatted by hand and the reading written to the record
//                   of processing, as the program writes it.
//   SearchOverview: a number given to the search of the window just shown, its
//                   first page of finds shown. Floor: the same page, names and lines read bare
//                   under the same LIKE into the bare window.
// And start-up to the shown main window with an empty log and with 200,000
// messages, in time and in the memory the process holds.
#include "BareOverview.h"
#include "InterleavedRun.h"
#include "OverviewWindowRuns.h"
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
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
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
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* kMemoryArgument = "--startup-memory-of";

QString TextColumn(sqlite3_stmt* row, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                             sqlite3_column_bytes(row, column));
}

sqlite3_stmt* Prepare(sqlite3* connection, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(connection));
    return statement;
}

void BindText(sqlite3_stmt* statement, int parameter, const QByteArray& text)
{
    sqlite3_bind_text(statement, parameter, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QByteArray JsonArray(const QStringList& texts)
{
    return QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact);
}

// The floor's statements, prepared once, as a bare program would.
struct BareStatements {
    explicit BareStatements(sqlite3* connection)
        : page(Prepare(connection, OverviewPageSqlBare(false, {}, SentMessagesModel::kPageSize))),
          search(Prepare(connection, OverviewPageSqlBare(false, " WHERE (RecepientNumber LIKE ?1)",
                                                         SentMessagesModel::kPageSize))),
          names(Prepare(connection, NamesLookupSqlBare(false))), record(Prepare(connection, ProcessingLineSqlBare(false)))
    {
    }
    ~BareStatements()
    {
        for (sqlite3_stmt* statement : {page, search, names, record}) sqlite3_finalize(statement);
    }
    BareStatements(const BareStatements&) = delete;
    BareStatements& operator=(const BareStatements&) = delete;

    sqlite3_stmt* page;
    sqlite3_stmt* search;
    sqlite3_stmt* names;
    sqlite3_stmt* record;
};

// The floor's page: read, its numbers' names looked up, formatted; search is the
// LIKE pattern of a number search or empty.
QStringList ReadShownPageBare(BareStatements& statements, const QByteArray& search)
{
    sqlite3_stmt* rows = search.isEmpty() ? statements.page : statements.search;
    if (!search.isEmpty()) BindText(rows, 1, search);
    struct Row {
        int state;
        QString when, number;
    };
    std::vector<Row> page;
    QStringList numbers;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        page.push_back({sqlite3_column_int(rows, 1), TextColumn(rows, 2), TextColumn(rows, 3)});
        if (!numbers.contains(page.back().number)) numbers << page.back().number;
    }
    sqlite3_reset(rows);
    QHash<QString, QString> names;
    sqlite3_stmt* people = statements.names;
    BindText(people, 1, JsonArray(numbers));
    BindText(people, 2, JsonArray(NumberEndingsBare(numbers)));
    while (sqlite3_step(people) == SQLITE_ROW)
        AddNameBare(names, TextColumn(people, 0), sqlite3_column_int(people, 1), TextColumn(people, 2),
                    TextColumn(people, 3), TextColumn(people, 4), TextColumn(people, 5));
    sqlite3_reset(people);
    QStringList lines;
    lines.reserve(int(page.size()));
    for (const Row& row : page)
        lines << FormatOverviewLineBare(row.state, row.when, row.number, names.value(row.number));
    return lines;
}

void RecordReadingBare(sqlite3* connection, BareStatements& statements, int lines)
{
    sqlite3_stmt* insert = statements.record;
    BindText(insert, 1, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
    BindText(insert, 2, qgetenv("USER"));
    sqlite3_bind_int(insert, 3, lines);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(connection));
    sqlite3_reset(insert);
}

void BM_ShowOverview(benchmark::State& state)
{
    TimeOverviewShowings(SentLog::OfLength(int(state.range(0))), state);
}

void BM_BareOverview(benchmark::State& state)
{
    SentLog& log = SentLog::OfLength(int(state.range(0)));
    sqlite3* connection = nullptr;
    sqlite3_open_v2(log.db.Path().toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    {
        BareStatements statements(connection);
        TimeBareOverviewShowings(
            [&](const QByteArray& search) { return ReadShownPageBare(statements, search); },
            [&](int lines) { RecordReadingBare(connection, statements, lines); }, state);
    }
    sqlite3_close_v2(connection);
}

void BM_SearchOverview(benchmark::State& state)
{
    TimeOverviewSearches(SentLog::OfLength(int(state.range(0))), state);
}

void BM_BareSearchOverview(benchmark::State& state)
{
    SentLog& log = SentLog::OfLength(int(state.range(0)));
    sqlite3* connection = nullptr;
    sqlite3_open_v2(log.db.Path().toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    {
        BareStatements statements(connection);
        TimeBareOverviewSearches(
            [&](const QByteArray& search) { return ReadShownPageBare(statements, search); },
            [&](int lines) { RecordReadingBare(connection, statements, lines); }, state);
    }
    sqlite3_close_v2(connection);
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
BENCHMARK(BM_BareSearchOverview)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_SearchOverview)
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
    return RunInterleaved(argc, argv);
}
