// Listing a class of 20,000 students and loading its last one, as the student window
// does, beside the engine's floor for the same reads: the same ordered statements
// prepared once and stepped bare, the student read at its place with one LIMIT.
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "records/StudentRows.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Shares no factor with 7919, so the surname formula in BigClass gives each student a different
// surname. A multiple of 7919 here would make surnames repeat.
constexpr int kStudents = 20000;

struct BigClass {
    BigClass()
    {
        classId = InsertClass(db, "1", "a", "Ana Kos");
        // One statement makes all rows: n counts from 1 to kStudents, and the two arg calls fill
        // %1 in both places and %2, leaving %05d to SQLite's printf. Multiplying by 7919 scatters
        // the surnames against the insertion order: i = 1, 2, 3 give 07919, 15838, 03757. The
        // ordered reads therefore can't just follow the IDs.
        db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO Student (Name, Surname, ClassID, CountryCode, AreaCode, PhoneNum, "
                               "FathersCountryCode, FathersAreaCode, MothersCountryCode, MothersAreaCode, WhoseCost) "
                               "SELECT 'Učenec' || i, printf('Priimek%05d', (i * 7919) % %1), %2, 1, 1, '234567', "
                               "1, 2, 2, 13, 0 FROM n")
                    .arg(kStudents)
                    .arg(classId));
    }
    TempDatabase db;
    qint64 classId = 0;
};

// Built at the first call and kept until exit, so the benchmarks share one class. Each calls this
// before its timing loop, which keeps the building out of the measured time.
BigClass& TheClass()
{
    static BigClass bigClass;
    return bigClass;
}

void BM_ListStudentRows(benchmark::State& state)
{
    BigClass& big = TheClass();
    for (auto _ : state) benchmark::DoNotOptimize(ListStudentRows(big.db.Podatki(), qint32(big.classId)));
    state.counters["students"] = kStudents;
}

void BM_LoadLastStudent(benchmark::State& state)
{
    BigClass& big = TheClass();
    for (auto _ : state) benchmark::DoNotOptimize(LoadStudentAt(big.db.Podatki(), qint32(big.classId), kStudents - 1));
}

// Length -1 makes SQLite read up to the terminating null. The statement keeps its own copy of the
// SQL, so callers may pass a temporary string; they must finalize the result.
sqlite3_stmt* Prepare(sqlite3* connection, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    return statement;
}

// SLOVENIAN is not one of SQLite's built-in collations, so the statements are prepared on the
// connection of Podatki(). ID breaks ties between equal names, which makes every place in the list
// definite.
const char* const kOrder =
    " FROM Student WHERE ClassID = ? ORDER BY Surname COLLATE SLOVENIAN, Name COLLATE SLOVENIAN, ID";

void BM_FloorListStudentRows(benchmark::State& state)
{
    BigClass& big = TheClass();
    sqlite3_stmt* list = Prepare(big.db.Podatki().Connection(), (std::string("SELECT Name, Surname") + kOrder).c_str());
    for (auto _ : state) {
        sqlite3_bind_int64(list, 1, big.classId);
        while (sqlite3_step(list) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(list, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(list, 1));
        }
        // Without the reset the next pass could not bind, since SQLite refuses to bind a statement
        // that has been stepped.
        sqlite3_reset(list);
    }
    sqlite3_finalize(list);
    state.counters["students"] = kStudents;
}

void BM_FloorLoadLastStudent(benchmark::State& state)
{
    BigClass& big = TheClass();
    sqlite3* connection = big.db.Podatki().Connection();
    sqlite3_stmt* find = Prepare(connection, (std::string("SELECT ID") + kOrder + " LIMIT 1 OFFSET ?").c_str());
    sqlite3_stmt* load = Prepare(connection, "SELECT Student.*, Country.*, AreaCodeTable.*, Class.* FROM Student "
                                             "LEFT JOIN Country ON Student.CountryCode = Country.ID "
                                             "LEFT JOIN AreaCodeTable ON Student.AreaCode = AreaCodeTable.ID "
                                             "LEFT JOIN Class ON Student.ClassID = Class.ID WHERE Student.ID = ?");
    for (auto _ : state) {
        sqlite3_bind_int64(find, 1, big.classId);
        // The class is parameter 1, inside kOrder, and the offset is parameter 2. Skipping 19,999
        // of 20,000 rows leaves the last one.
        sqlite3_bind_int(find, 2, kStudents - 1);
        sqlite3_step(find);
        // The found ID must be read before find is reset, because its column values end with the
        // reset.
        sqlite3_bind_int64(load, 1, sqlite3_column_int64(find, 0));
        sqlite3_reset(find);
        // Fetching each column as text makes SQLite produce all values of the joined row, not only
        // locate it.
        if (sqlite3_step(load) == SQLITE_ROW)
            for (int column = 0; column < sqlite3_column_count(load); ++column)
                benchmark::DoNotOptimize(sqlite3_column_text(load, column));
        sqlite3_reset(load);
    }
    sqlite3_finalize(find);
    sqlite3_finalize(load);
}

BENCHMARK(BM_FloorListStudentRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListStudentRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorLoadLastStudent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLastStudent)->Unit(benchmark::kMillisecond);

} // namespace
