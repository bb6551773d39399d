/*
 * Checks the functions that list, load, save and delete students, and those that turn a year and a
 * division into a class, against a temporary database. Each StudentRows test runs once on the file
 * backend and once on the server backend. Rows go in through SaveStudent or the insert helpers and
 * are read back both through LoadStudentAt, which takes a class and a list position, and with
 * plain SQL, so an error shared by saving and loading still shows. The last test starts from a
 * database without classes and needs no parameter.
 */
#include "SchoolRows.h"
#include "TempDatabase.h"
#include "WritesHeldBack.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "records/ClassChoice.h"
#include "records/StudentRows.h"

#include <gtest/gtest.h>

namespace {

// Every field different, so that a column written from the wrong field shows.
StudentRecord FullRecord(qint32 classId)
{
    StudentRecord record;
    // The blanks at both ends show whether saving or listing trims a name.
    record.name = " Žan ";
    // The quotes and the SQL text would end or break a statement that had the surname joined into
    // it instead of bound.
    record.surname = "O'Brien\"; DROP TABLE Student; --";
    record.studentPhone = {1, 2, "123456789", true};
    record.fathersName = "Janez";
    record.fathersSurname = "Čuk";
    // The leading zero would be lost if the number passed through an integer on its way to the
    // column.
    record.fatherPhone = {2, 13, "034567", false};
    record.mothersName = "Marija";
    record.mothersSurname = "Šinkovec";
    record.motherPhone = {3, 19, " 23456", true};
    record.whoseCost = 1;
    record.classId = classId;
    return record;
}

void ExpectSamePhone(const PhoneEntry& loaded, const PhoneEntry& saved)
{
    EXPECT_EQ(loaded.countryId, saved.countryId);
    EXPECT_EQ(loaded.areaCodeId, saved.areaCodeId);
    EXPECT_EQ(loaded.number, saved.number);
    EXPECT_EQ(loaded.send, saved.send);
}

// A field added to StudentRecord needs a line here too, or the round trips below pass without
// checking it.
void ExpectSameRecord(const StudentRecord& loaded, const StudentRecord& saved)
{
    EXPECT_EQ(loaded.name, saved.name);
    EXPECT_EQ(loaded.surname, saved.surname);
    ExpectSamePhone(loaded.studentPhone, saved.studentPhone);
    EXPECT_EQ(loaded.fathersName, saved.fathersName);
    EXPECT_EQ(loaded.fathersSurname, saved.fathersSurname);
    ExpectSamePhone(loaded.fatherPhone, saved.fatherPhone);
    EXPECT_EQ(loaded.mothersName, saved.mothersName);
    EXPECT_EQ(loaded.mothersSurname, saved.mothersSurname);
    ExpectSamePhone(loaded.motherPhone, saved.motherPhone);
    EXPECT_EQ(loaded.whoseCost, saved.whoseCost);
    EXPECT_EQ(loaded.classId, saved.classId);
}

class StudentRows : public ::testing::TestWithParam<Backend> {
protected:
    // Members are initialised in the order of declaration, so db has to stay above the two classes
    // that are inserted into it.
    TempDatabase db{GetParam()};
    const qint64 classA = InsertClass(db, "3", "b", "Ana Kos");
    // Inserted second but first in text order, so an answer that followed the keys instead of the
    // divisions would name classA.
    const qint64 classB = InsertClass(db, "3", "a", "Ivo Lah");
};

TEST_P(StudentRows, ANewStudentIsStoredAsTypedAndLoadsBackWhole)
{
    const StudentRecord record = FullRecord(qint32(classA));
    // Without a shown row SaveStudent inserts; with a ShownRow it changes the student of that key.
    SaveStudent(db.Podatki(), record, std::nullopt);
    // Two blanks stand between the names: one ends the stored name and the other is the separator
    // of the list.
    EXPECT_EQ(ListStudentRows(db.Podatki(), qint32(classA)), QStringList{" Žan  O'Brien\"; DROP TABLE Student; --"});
    const LoadedStudent loaded = LoadStudentAt(db.Podatki(), qint32(classA), 0);
    EXPECT_EQ(loaded.studentId, db.ScalarInteger("SELECT MAX(ID) FROM Student"));
    EXPECT_EQ(loaded.classYear, "3");
    ExpectSameRecord(loaded.record, record);
}

TEST_P(StudentRows, AChangeRewritesEveryColumnAndCanMoveTheStudent)
{
    const qint64 id = InsertStudent(db, {.name = "Ana", .surname = "Zupan", .classId = classA});
    StudentRecord record = FullRecord(qint32(classB));
    // Zero is a real cost and must be written, unlike the missing cost in the next test, which
    // leaves the column alone.
    record.whoseCost = 0;
    SaveStudent(db.Podatki(), record, ShownRow{qint32(id), 1});
    EXPECT_TRUE(ListStudentRows(db.Podatki(), qint32(classA)).isEmpty());
    const LoadedStudent loaded = LoadStudentAt(db.Podatki(), qint32(classB), 0);
    EXPECT_EQ(loaded.studentId, id);
    ExpectSameRecord(loaded.record, record);
    // One row in all proves that the save changed the student and did not insert a second one in
    // the other class.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student"), 1);
}

TEST_P(StudentRows, AChangeWithoutACostKeepsTheStoredOne)
{
    const qint64 id = InsertStudent(db, {.name = "Ana", .surname = "Zupan", .classId = classA});
    // 7 is a value that neither FullRecord nor the default for a new student gives, so finding it
    // again means that it was kept.
    db.Exec(QStringLiteral("UPDATE Student SET WhoseCost = 7 WHERE ID = %1").arg(id));
    EXPECT_EQ(LoadStudentAt(db.Podatki(), qint32(classA), 0).record.whoseCost, 7);
    StudentRecord record = FullRecord(qint32(classA));
    record.whoseCost.reset();
    SaveStudent(db.Podatki(), record, ShownRow{qint32(id), 1});
    EXPECT_EQ(db.ScalarInteger("SELECT WhoseCost FROM Student"), 7);
    // Shows that the other columns were still written. The surname is plain ASCII, so SQL's count
    // of characters equals QString's count of UTF-16 units.
    EXPECT_EQ(db.ScalarInteger("SELECT length(Surname) FROM Student"), record.surname.size());
    // A new student always gets a payer.
    SaveStudent(db.Podatki(), record, std::nullopt);
    EXPECT_EQ(db.ScalarInteger("SELECT WhoseCost FROM Student WHERE ID <> " + QString::number(id)), 0);
}

TEST_P(StudentRows, EveryRowLoadsTheStudentItShowsAlsoWithCodesNamingNoRow)
{
    // Equal names keep the order of their keys; missing codes must not drop a row.
    const qint64 first = InsertStudent(db, {.name = "Ana", .surname = "Čuk", .classId = classA});
    // Covers the three ways codes can be lost: both, the area code alone, and the country alone.
    const qint64 lost = InsertStudent(db, {.name = "Bor",
                                           .surname = "Cankar",
                                           .classId = classA,
                                           .studentPhone = {99, 98, "234567"},
                                           .fatherPhone = {1, 98, "234567"},
                                           .motherPhone = {99, 1, "234567"}});
    // Differs from the first Ana only in the case of the surname, which the order must treat as
    // equal; the smaller key then comes first.
    const qint64 second = InsertStudent(db, {.name = "Ana", .surname = "čuk", .classId = classA});
    InsertStudent(db, {.name = "Eva", .surname = "Drugje", .classId = classB});
    EXPECT_EQ(ListStudentRows(db.Podatki(), qint32(classA)), (QStringList{"Bor Cankar", "Ana Čuk", "Ana čuk"}));
    const std::vector<qint64> expected = {lost, first, second};
    for (int position = 0; position < 3; ++position)
        EXPECT_EQ(LoadStudentAt(db.Podatki(), qint32(classA), position).studentId, expected[position]);
    // Positions outside the list are drawn to its ends: with three rows, -1 loads row 0 and 7
    // loads row 2.
    EXPECT_EQ(LoadStudentAt(db.Podatki(), qint32(classA), -1).studentId, lost);
    EXPECT_EQ(LoadStudentAt(db.Podatki(), qint32(classA), 7).studentId, second);

    const LoadedStudent loaded = LoadStudentAt(db.Podatki(), qint32(classA), 0);
    EXPECT_EQ(loaded.record.name, "Bor");
    // A code that names no row loads as 0. Country and area code are looked up separately, so the
    // mother keeps area code 1 although her country 99 is lost.
    EXPECT_EQ(loaded.record.studentPhone.countryId, 0);
    EXPECT_EQ(loaded.record.studentPhone.areaCodeId, 0);
    EXPECT_EQ(loaded.record.fatherPhone.countryId, 1);
    EXPECT_EQ(loaded.record.fatherPhone.areaCodeId, 0);
    EXPECT_EQ(loaded.record.motherPhone.countryId, 0);
    EXPECT_EQ(loaded.record.motherPhone.areaCodeId, 1);
}

TEST_P(StudentRows, AnEmptyClassListsAndLoadsNothing)
{
    EXPECT_TRUE(ListStudentRows(db.Podatki(), qint32(classA)).isEmpty());
    const LoadedStudent loaded = LoadStudentAt(db.Podatki(), qint32(classA), -1);
    EXPECT_EQ(loaded.studentId, 0);
    EXPECT_TRUE(loaded.record.name.isEmpty());
    // The class asked for is not copied into an empty result, so 0 here, as in studentId, means
    // that no student was found.
    EXPECT_EQ(loaded.record.classId, 0);
}

TEST_P(StudentRows, DeleteRemovesOnlyTheStudentRow)
{
    const qint64 gone = InsertStudent(db, {.name = "Ana", .surname = "Zupan", .classId = classA});
    const qint64 kept = InsertStudent(db, {.name = "Bor", .surname = "Zupan", .classId = classA});
    db.Exec(QStringLiteral("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (%1, 0)").arg(gone));
    DeleteStudent(db.Podatki(), ShownRow{qint32(gone), 1});
    EXPECT_EQ(db.ScalarInteger("SELECT ID FROM Student"), kept);
    // DeleteStudent does not clean up rows that refer to the student; the feed keeps its
    // StudentID.
    EXPECT_EQ(db.ScalarInteger("SELECT StudentID FROM ListBoxFeed"), gone);
}

TEST_P(StudentRows, AFailedSaveOrDeleteReportsTheEngineAndChangesNothing)
{
    const qint64 id = InsertStudent(db, {.name = "Ana", .surname = "Zupan", .classId = classA});
    const std::unique_ptr<FileWorld> held = HoldWritesBack(db, "Student");
    // A second connection does the failing writes, so the read-only setting made on it below does
    // not touch db, which does the counting.
    TPodatki blocked(db.Path(), 20);
    EXPECT_THROW(SaveStudent(blocked, FullRecord(qint32(classA)), std::nullopt), DatabaseError);
    EXPECT_THROW(SaveStudent(blocked, FullRecord(qint32(classA)), ShownRow{qint32(id), 1}), DatabaseError);
    EXPECT_THROW(DeleteStudent(blocked, ShownRow{qint32(id), 1}), DatabaseError);
    // Released first, so that the next failure can come only from the read-only setting and not
    // from the held table.
    held->Release();

    // A connection that may only read: the engine's query_only, a server that takes no writes (a standby's state).
    Query readOnly(blocked);
    readOnly.SetSql(GetParam() == Backend::File ? "PRAGMA query_only = 1" : "SET default_transaction_read_only TO on");
    readOnly.Execute();
    try {
        SaveStudent(blocked, FullRecord(qint32(classA)), ShownRow{qint32(id), 1});
        FAIL() << "a read-only database took a write";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.Message().contains("baza je samo za branje")) << error.what();
    }
    // The update would have replaced both names, so finding Ana Zupan shows that nothing of it was
    // kept; the count below rules out the insert.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student WHERE Name = 'Ana' AND Surname = 'Zupan'"), 1);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student"), 1);
}

TEST_P(StudentRows, YearsOnceInTextOrderWithTheirDivisions)
{
    InsertClass(db, "10", "a", "");
    InsertClass(db, "1", "č", "");
    const qint64 oneC = InsertClass(db, "1", "c", "");
    const qint64 oneD = InsertClass(db, "1", "d", "");
    // Years are text: "10" sorts before "3", where numbers would give 1, 3, 10. Year 1 has three
    // classes and is listed once.
    EXPECT_EQ(ListYears(db.Podatki()), (QStringList{"1", "10", "3"}));
    EXPECT_EQ(YearAt(db.Podatki(), -1), "1");
    EXPECT_EQ(YearAt(db.Podatki(), 2), "3");
    EXPECT_EQ(YearAt(db.Podatki(), 9), "3");
    const std::vector<DivisionRow> divisions = ListDivisions(db.Podatki(), "1");
    ASSERT_EQ(divisions.size(), 3u);
    EXPECT_EQ(divisions[0].division, "c");
    // The order is c, č, d as in the Slovene alphabet; a comparison of bytes would put č after d.
    EXPECT_EQ(divisions[1].division, "č");
    EXPECT_EQ(DivisionIdAt(db.Podatki(), "1", 0), oneC);
    EXPECT_EQ(DivisionIdAt(db.Podatki(), "1", 2), oneD);
    EXPECT_EQ(DivisionIdAt(db.Podatki(), "3", -1), classB);
    // No year chosen finds no class and is no error.
    EXPECT_TRUE(ListDivisions(db.Podatki(), "").empty());
    EXPECT_EQ(DivisionIdAt(db.Podatki(), "", -1), 0);
}

TEST(ClassChoice, NoClassesGiveNoYearsAndNoClass)
{
    TempDatabase db;
    EXPECT_TRUE(ListYears(db.Podatki()).isEmpty());
    EXPECT_EQ(YearAt(db.Podatki(), -1), "");
    // The empty year from YearAt goes straight into DivisionIdAt and gives 0, so callers can chain
    // the two without a check between them.
    EXPECT_EQ(DivisionIdAt(db.Podatki(), YearAt(db.Podatki(), -1), -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, StudentRows, ::testing::Values(Backend::File, Backend::Server), BackendName());

} // namespace
