/*
 * Checks loading, saving and deleting classes against a temporary database, looking at the stored
 * rows with plain SQL after the calls. The base fixture stores two classes and three students;
 * ClassRecordsTest runs its tests on both backends, while ClassYears runs a table of typed years
 * on the file backend alone. Changes and deletions pass a ShownRow, the key and row version the
 * user was looking at, and a save without one adds a class.
 */
#include "RefusedWrite.h"
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/DatabaseError.h"
#include "records/ClassRecords.h"
#include "text/UserError.h"
#include "records/RecordGone.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

// Holds the data without being parameterized itself, so that one subclass can vary the backend and
// another the typed year.
class ClassRecordsBase : public ::testing::Test {
protected:
    explicit ClassRecordsBase(Backend backend) : db(backend) {}
    void SetUp() override
    {
        // The class of year 2 is stored before that of year 1, so list order differs from key
        // order: row 0 is first, row 1 is second.
        second = InsertClass(db, "2", "a", "Bor Lah");
        first = InsertClass(db, "1", "a", "Ana Kos");
        for (const char* name : {"Eva", "Jan"}) {
            const qint64 student = InsertStudent(db, {name, "Hribar", second});
            db.Exec(QStringLiteral("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (%1, 0)").arg(student));
        }
        InsertStudent(db, {"Tim", "Kos", first});
        // Belongs to no student by key; it is there to show that deleting a class leaves the
        // message log alone.
        db.Exec("INSERT INTO SentSMS (RecepientNumber, SMSText, State) VALUES ('+38630234567', 'x', 0)");
    }
    qint64 Count(const QString& sql) { return db.ScalarInteger(sql); }

    TempDatabase db;
    qint64 first = 0;
    qint64 second = 0;
};

class ClassRecordsTest : public ClassRecordsBase, public ::testing::WithParamInterface<Backend> {
protected:
    ClassRecordsTest() : ClassRecordsBase(GetParam()) {}
};

TEST_P(ClassRecordsTest, LoadsTheClassAtARowWithItsStudentCount)
{
    db.Exec(QStringLiteral("UPDATE Class SET SubstTeacherName = 'Cvetka Zupan' WHERE ID = %1").arg(second));
    const ClassDetails atOne = LoadClassAt(db.Podatki(), 1);
    EXPECT_EQ(atOne.fields.year, "2");
    EXPECT_EQ(atOne.fields.teacherName, "Bor Lah");
    EXPECT_EQ(atOne.fields.substTeacherName, "Cvetka Zupan");
    EXPECT_EQ(atOne.studentCount, 2);
    EXPECT_EQ(atOne.classId, second);
    // Positions outside the list are clamped: with two classes, -1 gives row 0 and 5 gives row 1.
    EXPECT_EQ(LoadClassAt(db.Podatki(), -1).fields.teacherName, "Ana Kos");
    EXPECT_EQ(LoadClassAt(db.Podatki(), 5).fields.teacherName, "Bor Lah");
}

TEST_P(ClassRecordsTest, WithoutClassesThereIsNothingToLoad)
{
    db.Exec("DELETE FROM Class");
    // A student given class 0 must not be counted for the class that was not found.
    InsertStudent(db, {"Brez", "Razreda", 0});
    const ClassDetails none = LoadClassAt(db.Podatki(), -1);
    EXPECT_EQ(none.fields.year, QString());
    EXPECT_EQ(none.studentCount, 0);
}

TEST_P(ClassRecordsTest, SavesNewAndChangedClassesAsTyped)
{
    // Without a ShownRow this adds a row even though 1.a exists, hence the count of 2 below: year
    // and division need not be unique.
    SaveClass(db.Podatki(), {"1", "a", "Ana Kos", ""}, std::nullopt); // the same year and division again
    // The quote and semicolon in the division must arrive as plain text; the counts below could
    // not run if the Class table were gone. The year loses its blank, \" 3\" becoming \"3\", while
    // the teacher's name keeps the one at its end.
    SaveClass(db.Podatki(), {" 3", "Đ'); DROP TABLE Class; --", "Čop ", ""}, ShownRow{qint32(second), 1});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class WHERE Year = '1' AND Division = 'a' AND School = 1"), 2);
    // The year as its one digit, so that every class of a year is found by it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class WHERE Year = '3' AND TeacherName = 'Čop ' AND ID = "
                    + QString::number(second)),
              1);
}

struct YearCase {
    const char* name;
    const char* typed;
    const char* stored; // nullptr: refused
};

using CaseTable::PrintTo;

// The parameter slot is taken by the year, so the backend is fixed here.
class ClassYears : public ClassRecordsBase, public ::testing::WithParamInterface<YearCase> {
protected:
    ClassYears() : ClassRecordsBase(Backend::File) {}
};

TEST_P(ClassYears, AreWholeNumbersFromOneToNineOrRefusedWithTheReason)
{
    const YearCase& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    const QString before = QString::number(Count("SELECT COUNT(*) FROM Class"));
    // A refused year is tried twice, as a change of a stored class and as a new class, since both
    // ways of saving must reject it.
    if (!c.stored) {
        try {
            SaveClass(db.Podatki(), {typed, "a", "Ana Kos", ""}, ShownRow{qint32(first), 1});
            // ADD_FAILURE lets the test run on, so the checks of the stored rows below still
            // report what a wrongly accepted year did.
            ADD_FAILURE() << "saved";
        } catch (const UserError& error) {
            EXPECT_EQ(error.Message(),
                      QStringLiteral("Letnik mora biti celo število od 1 do 9, vpisano je »%1«.").arg(typed));
        }
        EXPECT_EQ(LoadClass(db.Podatki(), qint32(first)).fields.year, "1");
        EXPECT_THROW(SaveClass(db.Podatki(), {typed, "a", "Ana Kos", ""}, std::nullopt), UserError);
        EXPECT_EQ(QString::number(Count("SELECT COUNT(*) FROM Class")), before);
        return;
    }
    SaveClass(db.Podatki(), {typed, "a", "Ana Kos", ""}, ShownRow{qint32(first), 1});
    EXPECT_EQ(LoadClass(db.Podatki(), qint32(first)).fields.year, QString::fromUtf8(c.stored));
}

// Blanks around the digit and leading zeros are dropped, so \" 8 \" is stored as \"8\" and \"07\"
// as \"7\". A sign is refused even in \"+3\", whose value would fit, as is a digit of another
// script. The twenty nines exceed a 64-bit integer and must be refused rather than wrap into the
// range.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassYears,
    ::testing::Values(YearCase{"One", "1", "1"}, YearCase{"Nine", "9", "9"}, YearCase{"BlanksAround", " 8 ", "8"},
                      YearCase{"LeadingZero", "07", "7"}, YearCase{"Zero", "0", nullptr},
                      YearCase{"Ten", "10", nullptr}, YearCase{"Word", "osmi", nullptr},
                      YearCase{"Blanks", "  ", nullptr}, YearCase{"Negative", "-1", nullptr},
                      YearCase{"Plus", "+3", nullptr}, YearCase{"Fraction", "3.5", nullptr},
                      YearCase{"WithDivision", "7a", nullptr}, YearCase{"DigitOfAnotherScript", "٣", nullptr},
                      YearCase{"Huge", "99999999999999999999", nullptr}),
    CaseName());

TEST_P(ClassRecordsTest, AClassWithoutStudentsGoesWithoutAQuestion)
{
    db.Exec(QStringLiteral("DELETE FROM Student WHERE ClassID = %1").arg(first));
    bool asked = false;
    // The callback notes that it ran and would agree, so a needless question shows in asked and
    // not as a class left undeleted.
    EXPECT_TRUE(DeleteClass(db.Podatki(), ShownRow{qint32(first), 1}, [&asked] { return asked = true; }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), 1);
}

TEST_P(ClassRecordsTest, StudentsGoWithTheirClassOnlyWhenConfirmed)
{
    // Refusing returns false and changes nothing: two students of this class and one of the other
    // make the 3. After the confirmed call only the other class's student is left.
    EXPECT_FALSE(DeleteClass(db.Podatki(), ShownRow{qint32(second), 1}, [] { return false; }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Student"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), 2);

    EXPECT_TRUE(DeleteClass(db.Podatki(), ShownRow{qint32(second), 1}, [] { return true; }));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Class WHERE ID = %1").arg(second)), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Student"), 1);
    // The recipient list and the message log keep their rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ListBoxFeed"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SentSMS"), 1);
}

TEST_P(ClassRecordsTest, AClassThatCannotBeDeletedKeepsItsStudents)
{
    // The students must still be there although the deletion was confirmed and failed only at the
    // class itself, so the two deletions have to stand or fall together.
    RefusedWrite refuse(db, "Class", "DELETE", "1 = 1", "disk I/O error");
    EXPECT_THROW(DeleteClass(db.Podatki(), ShownRow{qint32(second), 1}, [] { return true; }), DatabaseError);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Student"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), 2);
}

TEST_P(ClassRecordsTest, AClassNoLongerStoredIsNeitherRewrittenNorDeleted)
{
    db.Exec(QStringLiteral("DELETE FROM Class WHERE ID = %1").arg(second));
    EXPECT_THROW(SaveClass(db.Podatki(), {"9", "z", "Nekdo", ""}, ShownRow{qint32(second), 1}), RecordGone);
    bool asked = false;
    // The missing class is noticed before the question, so the user is not asked to confirm
    // something that can't be done.
    EXPECT_THROW(DeleteClass(db.Podatki(), ShownRow{qint32(second), 1}, [&asked] { return asked = true; }), RecordGone);
    EXPECT_FALSE(asked);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), 1);
    // Shows that the failed change did not turn into a new row with the typed values.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class WHERE Year = '9'"), 0);
    // Students left without their class stay where they are.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Student"), 3);
}

TEST_P(ClassRecordsTest, TheSchoolOnOneLine)
{
    db.Exec("UPDATE School SET SchName = 'OŠ Bistrica', Street = 'Šolska ulica', HouseNum = '3', "
            "ZipCode = '4290', City = 'Tržič' WHERE ID = 1");
    EXPECT_EQ(SchoolAddressLine(db.Podatki()), "OŠ Bistrica, Šolska ulica 3, 4290 Tržič");
}

INSTANTIATE_TEST_SUITE_P(Backends, ClassRecordsTest, ::testing::Values(Backend::File, Backend::Server), BackendName());

} // namespace
