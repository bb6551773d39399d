/*
 * Checks the class list, the way from a list position to a class and back, and the students of one
 * class. The database tests run once for each backend on a TempDatabase of their own, filled
 * through InsertClass and InsertStudent. Rows go in out of order, so a result in insertion order
 * fails. The choice of a position after a reload is tested on plain items without a database.
 */
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "compose/ClassList.h"
#include "compose/ClassStudents.h"

#include <gtest/gtest.h>

namespace {

// Serves ClassItem and StudentItem alike; an item only needs a text member.
std::vector<QString> Texts(const auto& items)
{
    std::vector<QString> texts;
    for (const auto& item : items) texts.push_back(item.text);
    return texts;
}

class ClassList : public ::testing::TestWithParam<Backend> {};

TEST_P(ClassList, ItemsInYearAndDivisionOrderWithTheKeyAsTiebreak)
{
    TempDatabase db(GetParam());
    // Inserted before "2. A", so it has the smaller key and must come first of the two.
    const qint64 lowerA = InsertClass(db, "2", "a", "Bojan Černe");
    InsertClass(db, "2", "č", "Ana Kos");
    const qint64 upperA = InsertClass(db, "2", "A", "Ivo Lah");
    InsertClass(db, "1", "b", "Eva Vidmar");
    InsertClass(db, "2", "c", "Tone Pavček");
    const std::vector<ClassItem> items = LoadClassList(db.Podatki());
    // "2. a" and "2. A" are equal to the Slovenian order, so their keys decide.
    EXPECT_EQ(Texts(items), (std::vector<QString>{"1. b, Eva Vidmar", "2. a, Bojan Černe", "2. A, Ivo Lah",
                                                  "2. c, Tone Pavček", "2. č, Ana Kos"}));
    EXPECT_EQ(items[1].id, lowerA);
    EXPECT_EQ(items[2].id, upperA);
    // The position lookup finds each item's class again.
    for (int position = 0; position < int(items.size()); ++position)
        EXPECT_EQ(ClassIdAtPosition(db.Podatki(), position), items[position].id);
    // Position -1, no line chosen, falls back to the first class.
    EXPECT_EQ(ClassIdAtPosition(db.Podatki(), -1), items[0].id);
}

TEST_P(ClassList, NoClassesGiveNoItemsAndClassZero)
{
    TempDatabase db(GetParam());
    EXPECT_TRUE(LoadClassList(db.Podatki()).empty());
    // With no class to fall back on, the answer is 0, for -1 as for a position past the end.
    EXPECT_EQ(ClassIdAtPosition(db.Podatki(), -1), 0);
    EXPECT_EQ(ClassIdAtPosition(db.Podatki(), 0), 0);
    EXPECT_EQ(PositionToChoose({}, 3), -1);
}

TEST(ClassListChoice, KeepsTheChosenClassWhileItExistsElseTheFirst)
{
    // The IDs are neither in order nor equal to their positions, so an ID returned by mistake
    // shows up: class 9 stands at position 1.
    const std::vector<ClassItem> items = {{4, "1. a, x"}, {9, "1. b, y"}, {2, "2. a, z"}};
    EXPECT_EQ(PositionToChoose(items, 9), 1);
    EXPECT_EQ(PositionToChoose(items, 2), 2);
    EXPECT_EQ(PositionToChoose(items, 7), 0); // deleted meanwhile
    EXPECT_EQ(PositionToChoose(items, 0), 0); // nothing chosen yet
}

class ClassStudents : public ::testing::TestWithParam<Backend> {};

TEST_P(ClassStudents, OnlyTheClassBySurnameThenName)
{
    TempDatabase db(GetParam());
    const qint64 chosen = InsertClass(db, "1", "a", "Ana Kos");
    const qint64 other = InsertClass(db, "1", "b", "Ivo Lah");
    InsertStudent(db, {.name = "Zala", .surname = "Čuk", .classId = chosen});
    InsertStudent(db, {.name = "Ana", .surname = "Zupan", .classId = chosen});
    // Cankar would sort before every Čuk, so a student leaking in from the other class would take
    // the first place.
    InsertStudent(db, {.name = "Ana", .surname = "Cankar", .classId = other});
    const qint64 bor = InsertStudent(db, {.name = "Bor", .surname = "čuk", .classId = chosen});
    const std::vector<StudentItem> students = LoadClassStudents(db.Podatki(), chosen);
    // "čuk" and "Čuk" count as the same surname, so the names decide: Bor before Zala, though Zala
    // was inserted first.
    EXPECT_EQ(Texts(students), (std::vector<QString>{"Bor čuk", "Zala Čuk", "Ana Zupan"}));
    EXPECT_EQ(students[0].id, bor);
    // Neither class 0 nor an existing class without students is an error; both give an empty list.
    EXPECT_TRUE(LoadClassStudents(db.Podatki(), 0).empty());
    EXPECT_TRUE(LoadClassStudents(db.Podatki(), InsertClass(db, "9", "a", "Nobody")).empty());
}

// A TEST_P suite runs only for the parameters given here; ClassListChoice is a plain TEST and runs
// once.
INSTANTIATE_TEST_SUITE_P(Backends, ClassList, BothBackends(), BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, ClassStudents, BothBackends(), BackendName());

} // namespace
