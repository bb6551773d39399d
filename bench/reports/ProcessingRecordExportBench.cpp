// The export of "Dnevnik obdelave" (the whole record, no filter) of 20,000 and
// 200,000 lines beside its floor, interleaved over five rounds:
//   BM_ExportRecord  ExportProcessingRecord, as the window's "Izvozi" runs it
//   BM_BareExport    the same file written bare: one plain SQLite statement of the
//                    same columns and order stepped to its end; the time turned from
//                    "2026-12-01 08:00:00" into "01.12.2026 08:00:00" by hand, the
//                    action's name taken from an array, keys of 0 left empty, every
//                    cell guarded against formulas and quoted as the program's CSV
//                    writer does, written through a stdio buffer to a file of the
//                    owner's alone, flushed to the disk and renamed into place
// Both files are compared once, so the floor writes what the program writes.
#include "BareCsvCell.h"
#include "TempDatabase.h"

#include "data/ProcessingRecord.h"
#include "reports/ProcessingRecordList.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kActions = 20;

// Straight through SQLite: 200,000 lines through the data module would take long.
void FillRecord(TempDatabase& db, int lines)
{
    sqlite3* connection = nullptr;
    sqlite3_open(db.Path().toUtf8().constData(), &connection);
    sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(connection,
                       "INSERT INTO ProcessingRecord (DoneAt, DoneBy, Action, StudentID, ClassID, Amount, FileName, "
                       "Detail) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    const QDateTime first(QDate(2020, 9, 1), QTime(7, 30));
    static const char* const users[] = {"ana", "bojan", "tajnistvo", "=ravnatelj"};
    for (int i = 0; i < lines; ++i) {
        const QByteArray when = first.addSecs(qint64(i) * 600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const QByteArray file = i % 7 == 0 ? QByteArray("ucenci; 7.a.csv") : QByteArray();
        const QByteArray detail = i % 3 == 0 ? QByteArray("razredi 3, 5") : QByteArray();
        sqlite3_bind_text(insert, 1, when.constData(), int(when.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, users[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 3, 1 + i % kActions);
        sqlite3_bind_int(insert, 4, i % 5 == 0 ? 0 : 1 + i % 900);
        sqlite3_bind_int(insert, 5, i % 4 == 0 ? 0 : 1 + i % 30);
        sqlite3_bind_int(insert, 6, i % 50);
        sqlite3_bind_text(insert, 7, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 8, detail.constData(), int(detail.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("record not written");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

struct Record {
    explicit Record(int count) : lines(count)
    {
        FillRecord(db, lines);
        for (int action = 1; action <= kActions; ++action)
            actionNames.push_back(ProcessingActionName(ProcessingAction(action)).toStdString());
    }
    const int lines;
    TempDatabase db;
    QTemporaryDir folder;
    std::vector<std::string> actionNames; // of 1, 2, …
};

Record& TheRecord(int lines)
{
    static std::map<int, std::unique_ptr<Record>> records;
    auto& record = records[lines];
    if (!record) record = std::make_unique<Record>(lines);
    return *record;
}

std::string Text(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(row, column))) : std::string();
}

std::string Key(sqlite3_stmt* row, int column)
{
    const qint64 key = sqlite3_column_int64(row, column);
    return key ? std::to_string(key) : std::string();
}

int BareExport(sqlite3* connection, const std::vector<std::string>& actionNames, const std::string& path)
{
    const std::string temporary = path + ".part";
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::FILE* file = fdopen(descriptor, "wb");
    static char buffer[64 * 1024];
    std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
    std::fputs("\xEF\xBB\xBF" "Kdaj;Kdo;Dejanje;Učenec;Razred;Število;Datoteka;Podrobnosti\r\n", file);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection,
                       "SELECT DoneAt, DoneBy, Action, StudentID, ClassID, Amount, FileName, Detail "
                       "FROM ProcessingRecord ORDER BY DoneAt DESC, ID DESC",
                       -1, &statement, nullptr);
    std::string line;
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Every stored time here is of the program's own form.
        const std::string when = Text(statement, 0);
        line.clear();
        AppendBareCsvCell(line, when.substr(8, 2) + "." + when.substr(5, 2) + "." + when.substr(0, 4) + when.substr(10),
                          true);
        AppendBareCsvCell(line, Text(statement, 1), false);
        AppendBareCsvCell(line, actionNames[size_t(sqlite3_column_int(statement, 2) - 1)], false);
        AppendBareCsvCell(line, Key(statement, 3), false);
        AppendBareCsvCell(line, Key(statement, 4), false);
        AppendBareCsvCell(line, std::to_string(sqlite3_column_int64(statement, 5)), false);
        AppendBareCsvCell(line, Text(statement, 6), false);
        AppendBareCsvCell(line, Text(statement, 7), false);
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

void BM_ExportRecord(benchmark::State& state)
{
    Record& record = TheRecord(int(state.range(0)));
    const QString path = record.folder.filePath(QStringLiteral("dnevnik.csv"));
    for (auto _ : state)
        if (ExportProcessingRecord(record.db.Podatki(), {}, path) != record.lines)
            state.SkipWithError("not every line was written");
    state.counters["lines"] = record.lines;
}

void BM_BareExport(benchmark::State& state)
{
    Record& record = TheRecord(int(state.range(0)));
    const std::string path = record.folder.filePath(QStringLiteral("bare.csv")).toStdString();
    for (auto _ : state)
        if (BareExport(record.db.Podatki().Connection(), record.actionNames, path) != record.lines)
            state.SkipWithError("not every line was written");
    // The floor must write the very file the program writes.
    const QString project = record.folder.filePath(QStringLiteral("dnevnik.csv"));
    ExportProcessingRecord(record.db.Podatki(), {}, project);
    QFile mine(project), bare(QString::fromStdString(path));
    if (!mine.open(QIODevice::ReadOnly) || !bare.open(QIODevice::ReadOnly) || mine.readAll() != bare.readAll())
        state.SkipWithError("the bare file differs from the program's");
    state.counters["lines"] = record.lines;
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(20000)->Arg(200000)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_BareExport)->Apply(Sizes);
BENCHMARK(BM_ExportRecord)->Apply(Sizes);

} // namespace
