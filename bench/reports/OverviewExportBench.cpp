// The overview's export to CSV of a log of 20,000 and 200,000 messages beside its
// floor, interleaved over five rounds:
//   BM_ExportOverview  ExportSentMessages for the whole log, as the window runs it
//   BM_BareExport      the same file written bare: one plain SQLite statement of the
//                      same columns, join of who sent what and order stepped to its
//                      end; the date and time cut from the stored text, each distinct
//                      number split once with libphonenumber (Parse,
//                      GetNationalSignificantNumber) into "00386 30 300001", the
//                      recorded recipient or else the names looked up in a hash of
//                      the same directory (and "preizkusno" where the test marks say
//                      so), the sender, every cell guarded against formulas and
//                      quoted as the program's CSV writer does, written through a
//                      stdio buffer to a file of the owner's alone, flushed and
//                      renamed into place
//   BM_ServerExportOverview | BM_BareServerExport: the same on the PostgreSQL server
//                      (the tests' private cluster over its Unix socket), the floor
//                      through bare libpq in single-row mode
// Each reports how far the export raised this process's resident memory. Both
// files are compared once, so the floor writes what the program writes.
#include "BareCsvCell.h"
#include "BareCsvFile.h"
#include "PeakResident.h"
#include "SentLog.h"

#include "compose/RecipientKindName.h"
#include "compose/SentSmsLog.h"
#include "reports/RecipientDirectory.h"
#include "reports/SentMessagesExport.h"
#include "reports/SentMessagesQuery.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <phonenumbers/phonenumberutil.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// A row of either engine: text cells ("" for null), numbers, a true/false cell.
struct SqliteRow {
    sqlite3_stmt* statement;
    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
    }
    bool IsNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }
    long long Integer(int column) const { return sqlite3_column_int64(statement, column); }
    bool Flag(int column) const { return Integer(column) != 0; }
};

struct ServerRow {
    PGresult* result;
    std::string Text(int column) const
    {
        return std::string(PQgetvalue(result, 0, column), size_t(PQgetlength(result, 0, column)));
    }
    bool IsNull(int column) const { return PQgetisnull(result, 0, column) != 0; }
    long long Integer(int column) const { return std::atoll(PQgetvalue(result, 0, column)); }
    bool Flag(int column) const { return PQgetvalue(result, 0, column)[0] == 't'; }
};

std::string SpreadsheetForm(const std::string& number)
{
    if (number.size() < 2 || number[0] != '+' || number.find_first_not_of("0123456789", 1) != std::string::npos)
        return number;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    if (util.Parse(number, "ZZ", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR) return number;
    std::string national;
    util.GetNationalSignificantNumber(parsed, &national);
    const std::string country = std::to_string(parsed.country_code());
    if ("+" + country + national != number) return number;
    return "00" + country + " " + national;
}

// The names of the stored kinds of recipient (0, 1, 2), as the program writes them.
struct KindNames {
    std::string names[3];
};

// "Ana Kos (oče, otrok: Eva Kos)": the recipient recorded when the message was sent.
template <class Row>
std::string Recorded(const KindNames& kinds, const Row& row)
{
    const std::string name = row.Text(7);
    if (name.empty()) return name;
    const long long kind = row.IsNull(6) ? -1 : row.Integer(6);
    if (kind < 0 || kind > 2) return name;
    const std::string child = row.Text(8);
    if (kind == 0 || child.empty()) return name + " (" + kinds.names[kind] + ")";
    return name + " (" + kinds.names[kind] + ", otrok: " + child + ")";
}

// What both floors keep while they write: each number's spreadsheet form, once.
struct BareLog {
    const std::unordered_map<std::string, std::string>& names;
    const KindNames& kinds;
    std::unordered_map<std::string, std::string> forms;
    std::string line;

    template <class Row>
    const std::string& Line(const Row& row)
    {
        static const char* const states[] = {"Pošiljam", "Poslano", "Neodposlano"};
        const std::string when = row.Text(1);
        const std::string number = row.Text(2);
        auto form = forms.find(number);
        if (form == forms.end()) form = forms.emplace(number, SpreadsheetForm(number)).first;
        std::string who = Recorded(kinds, row);
        if (who.empty())
            if (const auto found = names.find(number); found != names.end()) who = found->second;
        line.clear();
        AppendBareCsvCell(line, when.size() >= 16 ? when.substr(8, 2) + "." + when.substr(5, 2) + "." + when.substr(0, 4) : "",
                          true);
        AppendBareCsvCell(line, when.size() >= 16 ? when.substr(11, 5) : "", false);
        AppendBareCsvCell(line, form->second, false);
        const bool test = row.Flag(4);
        AppendBareCsvCell(line, !test ? who : who.empty() ? "preizkusno" : "preizkusno, " + who, false);
        AppendBareCsvCell(line, states[row.Integer(0) % 3], false);
        AppendBareCsvCell(line, row.Text(3), false);
        AppendBareCsvCell(line, row.Text(5), false);
        line += "\r\n";
        return line;
    }
};

constexpr const char* kOverviewHeadings =
    "\xEF\xBB\xBF" "Datum;Čas;Številka;Prejemniki;Stanje;Besedilo;Pošiljatelj\r\n";

int BareExport(sqlite3* connection, BareLog log, const std::string& path)
{
    BareCsvFile file(path, kOverviewHeadings);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection,
                       "SELECT State, WhenSent, RecepientNumber, SMSText, "
                       "EXISTS (SELECT 1 FROM TestSMS WHERE TestSMS.ID = SentSMS.ID), SentRecipient.SentBy, "
                       "SentRecipient.Kind, SentRecipient.RecipientName, SentRecipient.ChildName FROM SentSMS "
                       "LEFT JOIN SentRecipient ON SentRecipient.SentID = SentSMS.ID "
                       "ORDER BY State, WhenSent DESC, RecepientNumber, ID",
                       -1, &statement, nullptr);
    int rows = 0;
    for (const SqliteRow row{statement}; sqlite3_step(statement) == SQLITE_ROW; ++rows) file.Write(log.Line(row));
    sqlite3_finalize(statement);
    file.Commit();
    return rows;
}

int BareServerExport(PGconn* connection, BareLog log, const std::string& path)
{
    BareCsvFile file(path, kOverviewHeadings);
    PQsendQuery(connection,
                "SELECT s.\"State\", s.\"WhenSent\", s.\"RecepientNumber\", s.\"SMSText\", EXISTS (SELECT 1 FROM "
                "\"TestSMS\" t WHERE t.\"ID\" = s.\"ID\"), r.\"SentBy\", r.\"Kind\", r.\"RecipientName\", "
                "r.\"ChildName\" FROM \"SentSMS\" s LEFT JOIN \"SentRecipient\" r ON r.\"SentID\" = s.\"ID\" "
                "ORDER BY s.\"State\", s.\"WhenSent\" DESC, s.\"RecepientNumber\", s.\"ID\"");
    PQsetSingleRowMode(connection);
    int rows = 0;
    bool failed = false;
    while (PGresult* result = PQgetResult(connection)) {
        if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
            file.Write(log.Line(ServerRow{result}));
            ++rows;
        } else if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            failed = true;
        }
        PQclear(result);
    }
    file.Commit();
    return failed ? -1 : rows;
}

struct Export {
    Export(int messages, Backend backend)
        : log(SentLog::OfLength(messages, backend)), directory(RecipientDirectory::Load(log.db.Podatki()))
    {
        for (const QString& number : NumbersOfLog()) {
            const QString who = directory.NamesOf(number);
            if (!who.isEmpty()) names.emplace(number.toStdString(), who.toStdString());
        }
        for (int kind = 0; kind < 3; ++kind)
            kinds.names[kind] = RecipientKindName(*KindOfStored(kind)).toStdString();
    }
    QStringList NumbersOfLog()
    {
        QStringList numbers;
        StreamSentMessages(log.db.Podatki(), SentMessagesSelection({}, directory), false,
                           [&](const SentMessageRow& row) { numbers << row.number; });
        numbers.removeDuplicates();
        return numbers;
    }
    SentLog& log;
    RecipientDirectory directory;
    std::unordered_map<std::string, std::string> names;
    KindNames kinds;
    QTemporaryDir folder;
};

Export& TheExport(int messages, Backend backend)
{
    static std::map<std::pair<int, Backend>, std::unique_ptr<Export>> exports;
    auto& made = exports[{messages, backend}];
    if (!made) made = std::make_unique<Export>(messages, backend);
    return *made;
}

void Run(benchmark::State& state, Backend backend, bool bare)
{
    Export& run = TheExport(int(state.range(0)), backend);
    const QString path = run.folder.filePath(bare ? QStringLiteral("bare.csv") : QStringLiteral("pregled.csv"));
    PGconn* server = nullptr;
    if (bare && backend == Backend::Server) server = PQconnectdb(run.log.db.Path().toUtf8().constData());
    double rise = 0;
    for (auto _ : state) {
        const PeakResident peak;
        const BareLog log{run.names, run.kinds, {}, {}};
        const int written =
            !bare    ? ExportSentMessages(run.log.db.Podatki(), SentMessagesSelection({}, run.directory), run.directory,
                                          path)
            : server ? BareServerExport(server, log, path.toStdString())
                     : BareExport(run.log.db.Podatki().Connection(), log, path.toStdString());
        rise = std::max(rise, peak.RiseMB());
        if (written != run.log.messages) state.SkipWithError("not every message was written");
    }
    if (server) PQfinish(server);
    if (bare) {
        // The floor must write the very file the program writes.
        const QString project = run.folder.filePath(QStringLiteral("pregled.csv"));
        ExportSentMessages(run.log.db.Podatki(), SentMessagesSelection({}, run.directory), run.directory, project);
        QFile mine(project), floor(path);
        if (!mine.open(QIODevice::ReadOnly) || !floor.open(QIODevice::ReadOnly) || mine.readAll() != floor.readAll())
            state.SkipWithError("the bare file differs from the program's");
    }
    state.counters["lines"] = run.log.messages;
    state.counters["rise_MB"] = rise;
}

void BM_ExportOverview(benchmark::State& state)
{
    Run(state, Backend::File, false);
}

void BM_BareExport(benchmark::State& state)
{
    Run(state, Backend::File, true);
}

void BM_ServerExportOverview(benchmark::State& state)
{
    Run(state, Backend::Server, false);
}

void BM_BareServerExport(benchmark::State& state)
{
    Run(state, Backend::Server, true);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(20000)->Arg(200000)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_BareExport)->Apply(Sizes);
BENCHMARK(BM_ExportOverview)->Apply(Sizes);
BENCHMARK(BM_BareServerExport)->Apply(Sizes);
BENCHMARK(BM_ServerExportOverview)->Apply(Sizes);

} // namespace
