/*
 * Checks how the school's own row is loaded and saved, and how its classes and students are
 * counted. Every test makes its own database for the backend it is given, changes some rows and
 * then reads through LoadSchool or counts directly.
 */
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/DatabaseError.h"
#include "records/SchoolRecord.h"

#include <gtest/gtest.h>

namespace {

class SchoolRecord : public ::testing::TestWithParam<Backend> {};

TEST_P(SchoolRecord, CountsOnlyClassesOfTheSchoolAndStudentsInThem)
{
    TempDatabase db(GetParam());
    const qint64 ours = InsertClass(db, "1", "a", "Ana Kos");
    InsertClass(db, "2", "a", "Bor Lah");
    const qint64 other = InsertClass(db, "3", "a", "Cene Oblak");
    db.Exec(QStringLiteral("UPDATE Class SET School = 2 WHERE ID = %1").arg(other));
    // Four students: two in a class of this school, one in a class of school 2, and one pointing
    // to class 999, which does not exist. Just the first two may be counted.
    for (const qint64 classId : {ours, ours, other, qint64(999)}) InsertStudent(db, {"Eva", "Hribar", classId});

    const SchoolOverview overview = LoadSchool(db.Podatki());
    EXPECT_EQ(overview.classCount, 2);
    // The student of the other school's class and the one whose class is gone are not counted.
    EXPECT_EQ(overview.studentCount, 2);
}

// The leading spaces of the street and the city made of one space must come back as they were, so
// trimming on either way would fail here.
TEST_P(SchoolRecord, SavesTheTextsAsTypedAndReadsThemBack)
{
    TempDatabase db(GetParam());
    const SchoolDetails typed{"OŠ Đurđa Čop", "  Šolska ulica", "12 a", "2390", " "};
    SaveSchool(db.Podatki(), typed, 1);
    const SchoolDetails read = LoadSchool(db.Podatki()).details;
    EXPECT_EQ(read.schName, typed.schName);
    EXPECT_EQ(read.street, typed.street);
    EXPECT_EQ(read.houseNum, typed.houseNum);
    EXPECT_EQ(read.zipCode, typed.zipCode);
    EXPECT_EQ(read.city, typed.city);
}

// Saving changes an existing row and does not create one. Without the row it must throw, or the
// caller would take the texts for stored; the count afterwards confirms that none was added.
TEST_P(SchoolRecord, WithoutTheSchoolRowFieldsAreEmptyAndASaveSaysItKeptNothing)
{
    TempDatabase db(GetParam());
    db.Exec("DELETE FROM School");
    EXPECT_EQ(LoadSchool(db.Podatki()).details.schName, QString());
    EXPECT_THROW(SaveSchool(db.Podatki(), {"OŠ", "Ulica", "1", "1000", "Ljubljana"}, 1), DatabaseError);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM School"), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, SchoolRecord, BothBackends(), BackendName());

} // namespace
