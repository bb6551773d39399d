/*
 * Tries seven record writes, one for each test parameter, on a database file that another
 * connection keeps locked. The fixture fills the tables and turns them into one text; the test
 * takes that text before the lock and again after it, and the two must be equal. In between, the
 * write runs on a connection of its own and has to throw DatabaseError. A new kind of write needs
 * only one more entry in the list at the end, provided that the rows it points at are made in
 * SetUp.
 */
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "records/ClassRecords.h"
#include "records/Promotion.h"
#include "records/SchoolRecord.h"
#include "records/TemplateRecords.h"
#include "CaseName.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct LockedCase {
    const char* name;
    std::function<void(TPodatki&)> write;
};

using CaseTable::PrintTo;

// Another program holds the file while a write is tried: the write fails soon with
// the engine's reason, and nothing changes (no safety copy either).
class LockedDatabaseTest : public ::testing::TestWithParam<LockedCase> {
protected:
    void SetUp() override
    {
        const qint64 first = InsertClass(db, "1", "a", "Ana Kos");
        InsertStudent(db, {"Eva", "Hribar", first});
        InsertStudent(db, {"Jan", "Hribar", InsertClass(db, "2", "a", "Bor Lah")});
        db.Exec("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES ('Izlet', 'Jutri')");
    }
    // Joins the rows of four tables into one sorted text, so a single comparison covers them all.
    // The letters C, S and T keep rows of different tables apart: class 1 becomes "C11aAna Kos". A
    // student counts with ID and class only.
    QString Snapshot()
    {
        Query query(db.Podatki());
        query.SetSql("SELECT group_concat(Row, ' ') AS Rows FROM (SELECT 'C' || ID || Year || Division || TeacherName "
                     "AS Row FROM Class UNION ALL SELECT 'S' || ID || ClassID FROM Student UNION ALL "
                     "SELECT 'T' || ID || ShortDesc || MemoText FROM Sporocila UNION ALL SELECT SchName FROM School "
                     "ORDER BY 1)");
        query.Open();
        return query.ReadText("Rows");
    }

    TempDatabase db;
};

TEST_P(LockedDatabaseTest, FailsWithTheReasonAndChangesNothing)
{
    // Taken before the lock, because an exclusive lock can keep readers out too.
    const QString before = Snapshot();
    {
        TPodatki other(db.Path());
        Query lock(other);
        // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement that
        // needs one.
        lock.SetSql("BEGIN EXCLUSIVE");
        lock.Execute();
        // The write needs a connection of its own: through "other" it would run inside the
        // transaction that holds the lock and would not be stopped.
        TPodatki blocked(db.Path(), 20);
        EXPECT_THROW(GetParam().write(blocked), DatabaseError);
        lock.SetSql("ROLLBACK");
        lock.Execute();
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(QDir(db.Folder()).entryList({"vt-*.mdb"}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Writes, LockedDatabaseTest,
    ::testing::Values(LockedCase{"SaveNewClass",
                                 [](TPodatki& p) {
                                     // Without a shown row this is the saving of a new class; the
                                     // next case names row 1 and changes a stored one.
                                     SaveClass(p, {"3", "a", "Cene", ""}, std::nullopt);
                                 }},
                      LockedCase{"SaveClass",
                                 [](TPodatki& p) {
                                     SaveClass(p, {"3", "a", "Cene", ""}, ShownRow{1, 1});
                                 }},
                      LockedCase{"DeleteClass",
                                 [](TPodatki& p) {
                                     DeleteClass(p, {1, 1}, [] { return true; });
                                 }},
                      LockedCase{"SaveSchool",
                                 [](TPodatki& p) {
                                     SaveSchool(p, {"OŠ", "Ulica", "1", "1000", "Kraj"}, 1);
                                 }},
                      LockedCase{"SaveTemplate",
                                 [](TPodatki& p) {
                                     // The new text differs from the stored "Jutri", so a write
                                     // that got through would show in the snapshot.
                                     SaveTemplate(p, "Izlet", "Pojutrišnjem", ShownRow{1, 1});
                                 }},
                      LockedCase{"DeleteTemplate",
                                 [](TPodatki& p) {
                                     DeleteTemplate(p, {1, 1});
                                 }},
                      LockedCase{"Promotion", [](TPodatki& p) { PromoteClasses(p, QDateTime::currentDateTime(), 0); }}),
    CaseName());

} // namespace
