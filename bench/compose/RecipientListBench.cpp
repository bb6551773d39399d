// "Dodaj v seznam" (insert, renumber and show) for a whole class and for 1,000
// students, beside the engine's floor for the same writes: one prepared insert and
// one prepared update per student in one transaction, and one read of the rows.
#include "TempDatabase.h"

#include "compose/RecipientList.h"
#include "data/DemoSchool.h"
#include "data/Query.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The students all benchmarks here work on, read once so that no timed loop pays for finding them.
// The database is declared first because both lists are filled through it.
struct School {
    School() : db(TempDatabase::Content::DemoSchool)
    {
        // A class as the demo school has them (18 to 22 students), before the
        // generated students fill every class up.
        wholeClass = Ids(QStringLiteral("SELECT ID FROM Student WHERE ClassID = (SELECT MIN(ID) FROM Class)"));
        InsertGeneratedStudents(db.Podatki(), 1000);
        // Takes the highest IDs, in descending order. The limit makes the list at most 1,000 long,
        // whatever the demo school held before.
        thousand = Ids(QStringLiteral("SELECT ID FROM Student ORDER BY ID DESC LIMIT 1000"));
    }
    // The query must return a column named ID. The ids keep the query's order, and a query without
    // rows gives an empty vector.
    std::vector<qint32> Ids(const QString& sql)
    {
        Query query(db.Podatki());
        query.SetSql(sql);
        query.Open();
        std::vector<qint32> ids;
        for (; !query.AtEnd(); query.Next()) ids.push_back(query.ReadInteger(QStringLiteral("ID")));
        return ids;
    }
    // Any count but 1000 selects the class, so a benchmark's argument is a choice and not a size.
    // That is why the counters report students.size().
    const std::vector<qint32>& Students(int count) const { return count == 1000 ? thousand : wholeClass; }

    TempDatabase db;
    std::vector<qint32> wholeClass;
    std::vector<qint32> thousand;
};

// Built on the first call and then shared, so the benchmarks change one and the same list. Each
// iteration therefore has to set the list up itself and may not rely on what the previous one
// left.
School& TheSchool()
{
    static School school;
    return school;
}

// Times adding the students and then showing the list, the two steps whose bare counterparts
// BM_EngineFloor runs.
void BM_AddToList(benchmark::State& state)
{
    School& school = TheSchool();
    const RecipientList list(school.db.Podatki());
    const std::vector<qint32>& students = school.Students(int(state.range(0)));
    for (auto _ : state) {
        // Emptying the list is kept off the clock. Without it, the second iteration would add
        // students who are already listed.
        state.PauseTiming();
        list.RemoveAll();
        state.ResumeTiming();
        list.AddStudents(students);
        benchmark::DoNotOptimize(list.ShowRecipientList());
    }
    state.counters["students"] = double(students.size());
}

void Run(sqlite3* connection, const char* sql)
{
    sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
}

// The list's rows are the user's own, as the program keeps them.
void BindOwner(sqlite3_stmt* statement, int index, const QByteArray& owner)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the byte
    // array living on.
    sqlite3_bind_text(statement, index, owner.constData(), int(owner.size()), SQLITE_TRANSIENT);
}

// The floor: the same rows written and read with statements prepared once.
void BM_EngineFloor(benchmark::State& state)
{
    School& school = TheSchool();
    // The floor uses the program's own connection, so both sides write to the same file under the
    // same connection settings.
    sqlite3* connection = school.db.Podatki().Connection();
    const QByteArray owner = school.db.Podatki().UserName().toUtf8();
    const std::vector<qint32>& students = school.Students(int(state.range(0)));
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(connection, "INSERT INTO ListBoxFeed (Owner, StudentID) VALUES (?, ?)", -1, &insert, nullptr);
    sqlite3_prepare_v2(connection, "UPDATE ListBoxFeed SET ListBoxPosition = ? WHERE Owner = ? AND StudentID = ?", -1,
                       &update, nullptr);
    sqlite3_prepare_v2(connection, "SELECT StudentID FROM ListBoxFeed WHERE Owner = ? ORDER BY ListBoxPosition", -1,
                       &read, nullptr);
    // Bindings survive sqlite3_reset, so the owner is bound once here and the loop binds only the
    // student and the position.
    BindOwner(insert, 1, owner);
    BindOwner(update, 2, owner);
    BindOwner(read, 1, owner);
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the rows of every owner, not just this one. It runs before BEGIN, so it commits
        // by itself while the clock is stopped.
        Run(connection, "DELETE FROM ListBoxFeed");
        state.ResumeTiming();
        // One transaction around all the writes: 1,000 students make 2,000 statements but a single
        // commit. IMMEDIATE takes the write lock now rather than at the first insert.
        Run(connection, "BEGIN IMMEDIATE");
        for (size_t i = 0; i < students.size(); ++i) {
            sqlite3_bind_int(insert, 2, students[i]);
            sqlite3_step(insert);
            // A statement that has been stepped must be reset before it can be bound again;
            // otherwise the next student's bind would be refused.
            sqlite3_reset(insert);
            // Positions count from 0 in the order of students, so the third student gets position
            // 2.
            sqlite3_bind_int(update, 1, int(i));
            sqlite3_bind_int(update, 3, students[i]);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        // The commit is inside the timed part, since writing the transaction to the file belongs
        // to the floor. The rows are read back after it.
        Run(connection, "COMMIT");
        while (sqlite3_step(read) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(read, 0));
        sqlite3_reset(read);
    }
    // The connection belongs to the shared school and stays open for the next benchmark; only the
    // statements made here are released.
    sqlite3_finalize(insert);
    sqlite3_finalize(update);
    sqlite3_finalize(read);
    state.counters["students"] = double(students.size());
}

// "Odstrani izbrane" on the first row: every row below moves up.
void BM_RemoveFirstRow(benchmark::State& state)
{
    School& school = TheSchool();
    const RecipientList list(school.db.Podatki());
    const std::vector<qint32>& students = school.Students(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Each removal shortens the list, so it is rebuilt in full, untimed, before the next one.
        // Every iteration thus removes from a list of the same length.
        list.RemoveAll();
        list.AddStudents(students);
        state.ResumeTiming();
        list.RemoveRows({0});
    }
    state.counters["students"] = double(students.size());
}

// Its floor: the first row deleted by its key and the rest moved up one by one by
// their keys, in one transaction.
void BM_EngineFloorRemoveFirstRow(benchmark::State& state)
{
    School& school = TheSchool();
    sqlite3* connection = school.db.Podatki().Connection();
    const RecipientList list(school.db.Podatki());
    const QByteArray owner = school.db.Podatki().UserName().toUtf8();
    const std::vector<qint32>& students = school.Students(int(state.range(0)));
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(connection, "DELETE FROM ListBoxFeed WHERE Owner = ? AND StudentID = ?", -1, &remove, nullptr);
    sqlite3_prepare_v2(connection, "UPDATE ListBoxFeed SET ListBoxPosition = ? WHERE Owner = ? AND StudentID = ?", -1,
                       &update, nullptr);
    BindOwner(remove, 1, owner);
    BindOwner(update, 2, owner);
    for (auto _ : state) {
        state.PauseTiming();
        list.RemoveAll();
        list.AddStudents(students);
        // The order is read back from the table instead of being taken from students, so the floor
        // removes the row that really stands first. Reading it is not timed.
        std::vector<qint32> ordered;
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(connection, "SELECT StudentID FROM ListBoxFeed WHERE Owner = ? ORDER BY ListBoxPosition", -1,
                           &read, nullptr);
        BindOwner(read, 1, owner);
        while (sqlite3_step(read) == SQLITE_ROW) ordered.push_back(sqlite3_column_int(read, 0));
        // Finalized while the clock is stopped, so the timed transaction starts with no read
        // statement left open.
        sqlite3_finalize(read);
        state.ResumeTiming();
        Run(connection, "BEGIN IMMEDIATE");
        // Needs at least one listed student, as front() of an empty vector is undefined.
        sqlite3_bind_int(remove, 2, ordered.front());
        sqlite3_step(remove);
        sqlite3_reset(remove);
        // The row at index i moves to position i - 1. With 1,000 rows this makes one delete and
        // 999 updates, the last of them writing position 998.
        for (size_t i = 1; i < ordered.size(); ++i) {
            sqlite3_bind_int(update, 1, int(i - 1));
            sqlite3_bind_int(update, 3, ordered[i]);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        Run(connection, "COMMIT");
    }
    sqlite3_finalize(remove);
    sqlite3_finalize(update);
    state.counters["students"] = double(students.size());
}

// 0 stands for the demo school's first class.
BENCHMARK(BM_EngineFloor)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);
// Takes the same arguments as its floor, so each size has a bare figure to be compared with.
BENCHMARK(BM_AddToList)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFloorRemoveFirstRow)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveFirstRow)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
