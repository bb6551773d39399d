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
// Both files are compared once, so the floor writes what the program writes.
#include "BareCsvCell.h"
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
#include <fcntl.h>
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

std::string Text(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(row, column))) : std::string();
}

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
std::string Recorded(const KindNames& kinds, sqlite3_stmt* row)
{
    const std::string name = Text(row, 7);
    if (name.empty()) return name;
    const int kind = sqlite3_column_type(row, 6) == SQLITE_NULL ? -1 : sqlite3_column_int(row, 6);
    if (kind < 0 || kind > 2) return name;
    const std::string child = Text(row, 8);
    if (kind == 0 || child.empty()) return name + " (" + kinds.names[kind] + ")";
    return name + " (" + kinds.names[kind] + ", otrok: " + child + ")";
}

int BareExport(sqlite3* connection, const std::unordered_map<std::string, std::string>& names,
               const KindNames& kinds, const std::string& path)
{
    const std::string temporary = path + ".part";
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::FILE* file = fdopen(descriptor, "wb");
    static char buffer[64 * 1024];
    std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
    std::fputs("\xEF\xBB\xBF" "Datum;Čas;Številka;Prejemniki;Stanje;Besedilo;Pošiljatelj\r\n", file);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection,
                       "SELECT State, WhenSent, RecepientNumber, SMSText, "
                       "EXISTS (SELECT 1 FROM TestSMS WHERE TestSMS.ID = SentSMS.ID), SentRecipient.SentBy, "
                       "SentRecipient.Kind, SentRecipient.RecipientName, SentRecipient.ChildName FROM SentSMS "
                       "LEFT JOIN SentRecipient ON SentRecipient.SentID = SentSMS.ID "
                       "ORDER BY State, WhenSent DESC, RecepientNumber, ID",
                       -1, &statement, nullptr);
    static const char* const states[] = {"Pošiljam", "Poslano", "Neodposlano"};
    std::unordered_map<std::string, std::string> forms;
    std::string line;
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const std::string when = Text(statement, 1);
        const std::string number = Text(statement, 2);
        auto form = forms.find(number);
        if (form == forms.end()) form = forms.emplace(number, SpreadsheetForm(number)).first;
        std::string who = Recorded(kinds, statement);
        if (who.empty())
            if (const auto found = names.find(number); found != names.end()) who = found->second;
        line.clear();
        AppendBareCsvCell(line, when.size() >= 16 ? when.substr(8, 2) + "." + when.substr(5, 2) + "." + when.substr(0, 4) : "",
             true);
        AppendBareCsvCell(line, when.size() >= 16 ? when.substr(11, 5) : "", false);
        AppendBareCsvCell(line, form->second, false);
        const bool test = sqlite3_column_int(statement, 4) != 0;
        AppendBareCsvCell(line, !test ? who : who.empty() ? "preizkusno" : "preizkusno, " + who, false);
        AppendBareCsvCell(line, states[sqlite3_column_int(statement, 0) % 3], false);
        AppendBareCsvCell(line, Text(statement, 3), false);
        AppendBareCsvCell(line, Text(statement, 5), false);
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), file);
        ++rows;
    }
    sqlite3_finalize(statement);
    std::fflush(file);
    fsync(descriptor);
    std::fclose(file);
    std::rename(temporary.c_str(), path.c_str());
    return rows;
}

struct Export {
    explicit Export(int messages) : log(SentLog::OfLength(messages)), directory(RecipientDirectory::Load(log.db.Podatki()))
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

Export& TheExport(int messages)
{
    static std::map<int, std::unique_ptr<Export>> exports;
    auto& made = exports[messages];
    if (!made) made = std::make_unique<Export>(messages);
    return *made;
}

void BM_ExportOverview(benchmark::State& state)
{
    Export& run = TheExport(int(state.range(0)));
    const QString path = run.folder.filePath(QStringLiteral("pregled.csv"));
    for (auto _ : state)
        if (ExportSentMessages(run.log.db.Podatki(), SentMessagesSelection({}, run.directory), run.directory, path)
            != run.log.messages)
            state.SkipWithError("not every message was written");
    state.counters["lines"] = run.log.messages;
}

void BM_BareExport(benchmark::State& state)
{
    Export& run = TheExport(int(state.range(0)));
    const std::string path = run.folder.filePath(QStringLiteral("bare.csv")).toStdString();
    for (auto _ : state)
        if (BareExport(run.log.db.Podatki().Connection(), run.names, run.kinds, path) != run.log.messages)
            state.SkipWithError("not every message was written");
    const QString project = run.folder.filePath(QStringLiteral("pregled.csv"));
    ExportSentMessages(run.log.db.Podatki(), SentMessagesSelection({}, run.directory), run.directory, project);
    QFile mine(project), bare(QString::fromStdString(path));
    if (!mine.open(QIODevice::ReadOnly) || !bare.open(QIODevice::ReadOnly) || mine.readAll() != bare.readAll())
        state.SkipWithError("the bare file differs from the program's");
    state.counters["lines"] = run.log.messages;
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(20000)->Arg(200000)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_BareExport)->Apply(Sizes);
BENCHMARK(BM_ExportOverview)->Apply(Sizes);

} // namespace
