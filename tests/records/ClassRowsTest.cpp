/*
 * Checks that the list of class rows and the lookup from a list position to a class key agree on
 * one order, on both backends, including positions outside the list and an empty table.
 */
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "records/ClassRows.h"

#include <gtest/gtest.h>

namespace {

class ClassRows : public ::testing::TestWithParam<Backend> {};

TEST_P(ClassRows, YearPointDivisionAndTeacherInListOrderEachFindingItsClass)
{
    TempDatabase db(GetParam());
    // Stored out of year order, so the expected list can't come from key order alone.
    const qint64 lowerA = InsertClass(db, "2", "a", "Bojan Černe");
    const qint64 upperA = InsertClass(db, "2", "A", "Ivo Lah");
    const qint64 first = InsertClass(db, "1", "b", "Eva Vidmar");
    // An empty teacher still leaves the comma and blank, giving \"3.č, \".
    const qint64 last = InsertClass(db, "3", "č", "");
    EXPECT_EQ(ListClassRows(db.Podatki()),
              (QStringList{"1.b, Eva Vidmar", "2.a, Bojan Černe", "2.A, Ivo Lah", "3.č, "}));
    // Equal year and division keep the order of their keys, in the list and the lookup alike.
    const std::vector<qint64> expected = {first, lowerA, upperA, last};
    for (int position = 0; position < 4; ++position) EXPECT_EQ(ClassIdAt(db.Podatki(), position), expected[position]);
    // Outside positions are clamped to the ends: -1 finds row 0, and 4 finds row 3.
    EXPECT_EQ(ClassIdAt(db.Podatki(), -1), first);
    EXPECT_EQ(ClassIdAt(db.Podatki(), 4), last);
}

TEST_P(ClassRows, NoClassesGiveNoRowsAndClassZero)
{
    TempDatabase db(GetParam());
    EXPECT_TRUE(ListClassRows(db.Podatki()).isEmpty());
    EXPECT_EQ(ClassIdAt(db.Podatki(), -1), 0);
    EXPECT_EQ(ClassIdAt(db.Podatki(), 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ClassRows, BothBackends(), BackendName());

} // namespace
