#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/DatabaseError.h"
#include "records/ClassRecords.h"
#include "records/RecordGone.h"

#include <gtest/gtest.h>

namespace {

class ClassRecordsTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        second = InsertClass(db, "2", "a", "Bor Lah");
        first = InsertClass(db, "1", "a", "Ana Kos");
        for (const char* name : {"Eva", "Jan"}) {
            const qint64 student = InsertStudent(db, {name, "Hribar", second});
            db.Exec(QStringLiteral("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (%1, 0)").arg(student));
        }
        InsertStudent(db, {"Tim", "Kos", first});
        db.Exec("INSERT INTO SentSMS (RecepientNumber, SMSText, State) VALUES ('+38630234567', 'x', 0)");
    }
    qint64 Count(const QString& sql) { return db.ScalarInteger(sql); }

    TempDatabase db{GetParam()};
    qint64 first = 0;
    qint64 second = 0;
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
    EXPECT_EQ(LoadClassAt(db.Podatki(), -1).fields.teacherName, "Ana Kos");
    EXPECT_EQ(LoadClassAt(db.Podatki(), 5).fields.teacherName, "Bor Lah");
}

TEST_P(ClassRecordsTest, WithoutClassesThereIsNothingToLoad)
{
    db.Exec("DELETE FROM Class");
    InsertStudent(db, {"Brez", "Razreda", 0});
    const ClassDetails none = LoadClassAt(db.Podatki(), -1);
    EXPECT_EQ(none.fields.year, QString());
    EXPECT_EQ(none.studentCount, 0);
}

TEST_P(ClassRecordsTest, SavesNewAndChangedClassesAsTyped)
{
    SaveClass(db.Podatki(), {"1", "a", "Ana Kos", ""}, std::nullopt); // the same year and division again
    SaveClass(db.Podatki(), {" 3", "Đ'); DROP TABLE Class; --", "Čop ", ""}, qint32(second));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class WHERE Year = '1' AND Division = 'a' AND School = 1"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class WHERE Year = ' 3' AND TeacherName = 'Čop ' AND ID = "
                    + QString::number(second)),
              1);
}

TEST_P(ClassRecordsTest, AClassWithoutStudentsGoesWithoutAQuestion)
{
    db.Exec(QStringLiteral("DELETE FROM Student WHERE ClassID = %1").arg(first));
    bool asked = false;
    EXPECT_TRUE(DeleteClass(db.Podatki(), qint32(first), [&asked] { return asked = true; }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), 1);
}

TEST_P(ClassRecordsTest, StudentsGoWithTheirClassOnlyWhenConfirmed)
{
    EXPECT_FALSE(DeleteClass(db.Podatki(), qint32(second), [] { return false; }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Student"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), 2);

    EXPECT_TRUE(DeleteClass(db.Podatki(), qint32(second), [] { return true; }));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Class WHERE ID = %1").arg(second)), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Student"), 1);
    // The recipient list and the message log keep their rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ListBoxFeed"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SentSMS"), 1);
}

TEST_P(ClassRecordsTest, AClassThatCannotBeDeletedKeepsItsStudents)
{
    if (GetParam() == Backend::Server) GTEST_SKIP() << "the refusal is made by an SQLite trigger";
    db.Exec("CREATE TRIGGER Refuse BEFORE DELETE ON Class BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    EXPECT_THROW(DeleteClass(db.Podatki(), qint32(second), [] { return true; }), DatabaseError);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Student"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), 2);
}

TEST_P(ClassRecordsTest, AClassNoLongerStoredIsNeitherRewrittenNorDeleted)
{
    db.Exec(QStringLiteral("DELETE FROM Class WHERE ID = %1").arg(second));
    EXPECT_THROW(SaveClass(db.Podatki(), {"9", "z", "Nekdo", ""}, qint32(second)), RecordGone);
    bool asked = false;
    EXPECT_THROW(DeleteClass(db.Podatki(), qint32(second), [&asked] { return asked = true; }), RecordGone);
    EXPECT_FALSE(asked);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), 1);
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
