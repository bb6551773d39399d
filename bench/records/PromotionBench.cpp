// The yearly promotion of a school of 9 years, 40 classes and 1,000 (and 20,000)
// students: the safety copy and the statements in one transaction, beside the same
// work done bare on the engine (one online backup, the same statements prepared
// once, one transaction). Each run starts from the same school, restored untimed.
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/Transaction.h"
#include "records/Promotion.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kClasses = 40;

// A filled database together with an untouched copy of it, from which Restore brings back the
// starting state before each run.
struct School {
    explicit School(int students)
    {
        Transaction transaction(db.Podatki());
        // Class k gets year k % 9 + 1 and a letter that moves on after every nine: 0 is 1a, 8 is
        // 9a, 9 is 1b and 39 is 4e. Year 9 therefore has four classes.
        std::vector<qint64> classes;
        for (int k = 0; k < kClasses; ++k)
            classes.push_back(InsertClass(db, QString::number(k % 9 + 1), QString(QChar(u'a' + k / 9)), "Ana Kos"));
        // Dealt out in turn, so each class gets 25 of 1,000 students or 500 of 20,000.
        for (int k = 0; k < students; ++k)
            InsertStudent(db, {QStringLiteral("Učenec%1").arg(k), "Novak", classes[size_t(k % kClasses)]});
        // Committed before the copy, because SQLite's backup cannot read from a connection that is
        // in the middle of writing.
        transaction.Commit();
        pristine = db.Folder() + "/pristine.sqlite";
        Copy(db.Podatki().Connection(), "main", pristine, false);
    }
    // Copies between the live file and a file of its own, in either direction.
    static void Copy(sqlite3* live, const char* name, const QString& path, bool intoLive)
    {
        sqlite3* other = nullptr;
        sqlite3_open(path.toUtf8().constData(), &other);
        // sqlite3_backup_init takes the destination first, so the two directions differ in the
        // order of the pairs. The step of -1 copies all pages at once, and the backup must be
        // finished before the other connection is closed.
        sqlite3_backup* backup = intoLive ? sqlite3_backup_init(live, name, other, "main")
                                          : sqlite3_backup_init(other, "main", live, name);
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        sqlite3_close(other);
    }
    void Restore()
    {
        // Overwrites the live database through its open connection, so statements prepared on it
        // can go on being used. The copies left by earlier runs are then deleted, so that they do
        // not pile up.
        Copy(db.Podatki().Connection(), "main", pristine, true);
        for (const QString& copy : QDir(db.Folder()).entryList({"vt-*.mdb", "bare-*.mdb"}))
            QFile::remove(db.Folder() + u'/' + copy);
    }

    // What a run left, to see that it did the whole work.
    void CountAfter(benchmark::State& state)
    {
        state.counters["classes_left"] = double(db.ScalarInteger("SELECT COUNT(*) FROM Class"));
        state.counters["students_left"] = double(db.ScalarInteger("SELECT COUNT(*) FROM Student"));
    }

    TempDatabase db;
    QString pristine;
};

// 1,000 students as a school has them, 20,000 as the most the program should meet.
School& TheSchool(int students)
{
    // Each school is built on the first call that needs it and then shared by both benchmarks, so
    // a run may not count on the state it finds and has to restore first.
    static School usual(1000);
    if (students == 1000) return usual;
    static School large(20000);
    return large;
}

void BM_PromoteClasses(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        state.PauseTiming();
        school.Restore();
        // Read after the restore and outside the timing; 0 is passed on when there has been no
        // promotion.
        const std::optional<PromotionRecord> last = LastPromotion(school.db.Podatki());
        state.ResumeTiming();
        benchmark::DoNotOptimize(PromoteClasses(school.db.Podatki(), now, last ? last->id : 0));
    }
    school.CountAfter(state);
}

void Exec(sqlite3* connection, const char* sql)
{
    sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
}

// Binds, runs and resets, so that the statement is ready for its next use. An empty second leaves
// parameter 2 unbound, as the statements with one parameter need.
void RunWithYear(sqlite3_stmt* statement, const std::string& first, const std::string& second = {})
{
    sqlite3_bind_text(statement, 1, first.c_str(), -1, SQLITE_TRANSIENT);
    if (!second.empty()) sqlite3_bind_text(statement, 2, second.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(statement);
    sqlite3_reset(statement);
}

// The same copy and statements straight on the engine.
void BM_BareEngine(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    sqlite3* connection = school.db.Podatki().Connection();
    sqlite3_stmt* years = nullptr;
    sqlite3_stmt* students = nullptr;
    sqlite3_stmt* classes = nullptr;
    sqlite3_stmt* move = nullptr;
    // SLOVENIAN is not a collation built into SQLite, so this statement needs a connection on
    // which it has been registered.
    sqlite3_prepare_v2(connection, "SELECT DISTINCT Year FROM Class ORDER BY Year COLLATE SLOVENIAN, Year", -1, &years,
                       nullptr);
    sqlite3_prepare_v2(connection,
                       "DELETE FROM Student WHERE EXISTS(SELECT ID, Year FROM Class WHERE Student.ClassID = "
                       "Class.ID and Class.Year = ?)",
                       -1, &students, nullptr);
    sqlite3_prepare_v2(connection, "DELETE FROM Class WHERE Year = ?", -1, &classes, nullptr);
    sqlite3_prepare_v2(connection, "UPDATE Class SET Year = ?1 WHERE Year = ?2", -1, &move, nullptr);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        school.Restore();
        const QString copyPath = school.db.Folder() + QStringLiteral("/bare-%1.mdb").arg(++run);
        state.ResumeTiming();
        School::Copy(connection, "main", copyPath, false);
        std::vector<std::string> descending;
        // Putting each year at the front turns the ascending order round: 1 to 9 becomes 9 to 1.
        while (sqlite3_step(years) == SQLITE_ROW)
            descending.insert(descending.begin(), reinterpret_cast<const char*>(sqlite3_column_text(years, 0)));
        // Lets the next run read from the first row again and leaves no read open during the
        // changes.
        sqlite3_reset(years);
        Exec(connection, "BEGIN IMMEDIATE");
        // Students go before their classes, because the DELETE finds them through the class's year
        // and would match nobody once the classes were gone.
        RunWithYear(students, descending.front());
        RunWithYear(classes, descending.front());
        // Works from the top down: 8 becomes 9, just emptied, then 7 becomes 8, and so on to 1.
        // Going upwards, 1 would join 2, both would move to 3, and in the end all classes would be
        // in year 9.
        for (size_t lower = 1; lower < descending.size(); ++lower)
            RunWithYear(move, descending[lower - 1], descending[lower]);
        Exec(connection, "COMMIT");
    }
    for (sqlite3_stmt* statement : {years, students, classes, move}) sqlite3_finalize(statement);
    // Counts what the last run left: without year 9, 36 classes and 900 of 1,000 students, or
    // 18,000 of 20,000.
    school.CountAfter(state);
}

} // namespace

BENCHMARK(BM_PromoteClasses)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEngine)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
