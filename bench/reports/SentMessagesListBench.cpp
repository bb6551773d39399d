// The sent messages overview's first page and the text of a chosen line, with logs
// of 20,000 and 200,000 messages, beside the floor in the same run: the same rows
// read on a plain SQLite connection and formatted into the same lines, and one
// row's text read by its key with a prepared statement. The search's floor: the
// same name looked for in memory among the names of every number of the log (held
// as the model holds its directory), the numbers found given as one JSON list to a
// plain statement of the overview's order (with the digits typed matched anywhere
// in a number, as the program matches them), and its first page formatted and named.
#include "SentLog.h"

#include "reports/SentMessages.h"
#include "reports/SentMessagesModel.h"
#include "reports/SentMessagesQuery.h"

#include "reports/RecipientDirectory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

sqlite3* OpenBare(const SentLog& log)
{
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(log.db.Path().toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("no database");
    return connection;
}

// The program makes its index at the first showing; the floor reads with it too.
SentLog& PreparedLog(int messages)
{
    SentLog& log = SentLog::OfLength(messages);
    return log;
}

// What showing the overview reads: who has which number, and the first page with names.
void BM_OverviewFirstPage(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    for (auto _ : state) {
        SentMessagesModel model(log.db.Podatki());
        model.Reload({});
        if (model.rowCount() != SentMessagesModel::kPageSize) state.SkipWithError("no full page");
        benchmark::DoNotOptimize(model.index(0).data());
    }
}

void BM_BareFirstPage(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    sqlite3* connection = OpenBare(log);
    for (auto _ : state) {
        const QStringList page = ReadFirstPageBare(connection, SentMessagesModel::kPageSize);
        if (page.size() != SentMessagesModel::kPageSize) state.SkipWithError("no full page");
        benchmark::DoNotOptimize(page);
    }
    sqlite3_close(connection);
}

// Typing a family's name: its first page, from everybody's names and the whole log.
void BM_SearchByNameFirstPage(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    SentMessagesModel model(log.db.Podatki());
    model.Reload({});
    for (auto _ : state) {
        model.Refilter({StateChoice::All, {}, {}, QStringLiteral("Priimek17")});
        if (model.rowCount() == 0) state.SkipWithError("nothing found");
    }
}

void BM_BareSearchByNameFirstPage(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    sqlite3* connection = OpenBare(log);
    const RecipientDirectory directory = RecipientDirectory::Load(log.db.Podatki());
    // Every number of the log with the names of those who have it.
    std::vector<std::pair<QString, QString>> named;
    QSet<QString> numbers;
    sqlite3_stmt* distinct = nullptr;
    sqlite3_prepare_v2(connection, "SELECT DISTINCT RecepientNumber FROM SentSMS", -1, &distinct, nullptr);
    while (sqlite3_step(distinct) == SQLITE_ROW) {
        const QString number = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(distinct, 0)));
        named.emplace_back(directory.NamesOf(number), number);
    }
    sqlite3_finalize(distinct);
    // As the program's search: the digits typed ("17") anywhere in a number, or a number of those named.
    const QByteArray sql = QByteArray("SELECT State, WhenSent, RecepientNumber FROM SentSMS WHERE (RecepientNumber "
                                      "LIKE '%17%' OR RecepientNumber IN (SELECT value FROM json_each(?))) ")
                           + kSentMessagesOrder + " LIMIT " + QByteArray::number(SentMessagesModel::kPageSize);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(connection, sql.constData(), -1, &rows, nullptr);
    for (auto _ : state) {
        QStringList found;
        for (const auto& [names, number] : named)
            if (names.contains(QStringLiteral("Priimek17"), Qt::CaseInsensitive)) found << number;
        const QByteArray list = QJsonDocument(QJsonArray::fromStringList(found)).toJson(QJsonDocument::Compact);
        sqlite3_bind_text(rows, 1, list.constData(), int(list.size()), SQLITE_TRANSIENT);
        QStringList page;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const QString when = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
            const QString number = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
            page.append(QString::number(sqlite3_column_int(rows, 0)) + when.mid(8, 2) + u'.' + when.mid(5, 2) + u'.'
                        + when.left(4) + QStringLiteral(", ") + when.mid(11, 5) + QStringLiteral("   ") + number
                        + QStringLiteral("   ") + directory.NamesOf(number));
        }
        sqlite3_reset(rows);
        if (page.isEmpty()) state.SkipWithError("nothing found");
        benchmark::DoNotOptimize(page);
    }
    sqlite3_finalize(rows);
    sqlite3_close(connection);
}

// A click on a line: its text by the line's key, here a message in the middle of the log.
void BM_ClickLine(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    const qint32 id = qint32(state.range(0) / 2);
    for (auto _ : state) benchmark::DoNotOptimize(LoadSentText(log.db.Podatki(), id));
}

void BM_BareReadByKey(benchmark::State& state)
{
    SentLog& log = PreparedLog(int(state.range(0)));
    sqlite3* connection = OpenBare(log);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(connection, "SELECT SMSText FROM SentSMS WHERE ID = ?", -1, &row, nullptr);
    const int id = int(state.range(0) / 2);
    for (auto _ : state) {
        sqlite3_bind_int(row, 1, id);
        if (sqlite3_step(row) != SQLITE_ROW) state.SkipWithError("no row");
        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                                                   sqlite3_column_bytes(row, 0)));
        sqlite3_reset(row);
    }
    sqlite3_finalize(row);
    sqlite3_close(connection);
}

BENCHMARK(BM_BareFirstPage)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OverviewFirstPage)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareSearchByNameFirstPage)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SearchByNameFirstPage)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareReadByKey)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_ClickLine)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
