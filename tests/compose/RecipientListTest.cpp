#include "OlderSchema.h"
#include "RefusedWrite.h"
#include "SchoolRows.h"
#include "TempDatabase.h"
#include "WithoutWriteAccess.h"

#include "compose/RecipientList.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "CaseName.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Five students in three classes; their list order is by year, division, surname
// and name: 1.a Ana Kos, 1.a Bor Kos, 1.a Eva Žagar, 3.b Čuk Luka, 3.b Zupan Zala.
class RecipientListBase : public ::testing::Test {
protected:
    explicit RecipientListBase(Backend backend) : db(backend) {}
    void SetUp() override
    {
        const qint64 class3b = InsertClass(db, "3", "b", "Igor Novak");
        const qint64 class1a = InsertClass(db, "1", "a", "Ana Kos");
        zupan = InsertStudent(db, {.name = "Zala", .surname = "Zupan", .classId = class3b});
        cuk = InsertStudent(db, {.name = "Luka", .surname = "Čuk", .classId = class3b});
        zagar = InsertStudent(db, {.name = "Eva", .surname = "Žagar", .classId = class1a});
        borKos = InsertStudent(db, {.name = "Bor", .surname = "Kos", .classId = class1a});
        anaKos = InsertStudent(db, {.name = "Ana", .surname = "kos", .classId = class1a});
    }

    std::vector<qint32> AllStudents() const
    {
        return {qint32(zupan), qint32(cuk), qint32(zagar), qint32(borKos), qint32(anaKos)};
    }

    // Every stored row once, with positions 0..n-1.
    void ExpectPositionsWithoutGaps()
    {
        const qint64 rows = db.ScalarInteger("SELECT COUNT(*) FROM ListBoxFeed");
        EXPECT_EQ(db.ScalarInteger("SELECT COUNT(DISTINCT ListBoxPosition) FROM ListBoxFeed"), rows);
        EXPECT_EQ(db.ScalarInteger("SELECT COALESCE(MIN(ListBoxPosition), 0) FROM ListBoxFeed"), 0);
        EXPECT_EQ(db.ScalarInteger("SELECT COALESCE(MAX(ListBoxPosition), -1) FROM ListBoxFeed"), rows - 1);
    }

    TempDatabase db;
    RecipientList list{db.Podatki()};
    qint64 zupan = 0, cuk = 0, zagar = 0, borKos = 0, anaKos = 0;
};

class RecipientListTest : public RecipientListBase, public ::testing::WithParamInterface<Backend> {
protected:
    RecipientListTest() : RecipientListBase(GetParam()) {}
};

const QStringList kAllInOrder = {"1.a, Ana kos", "1.a, Bor Kos", "1.a, Eva Žagar", "3.b, Luka Čuk", "3.b, Zala Zupan"};

TEST_P(RecipientListTest, OrderIsByClassThenNameWhateverTheOrderOfAdding)
{
    const std::vector<std::vector<qint32>> orders = {
        {qint32(zupan), qint32(cuk), qint32(zagar), qint32(borKos), qint32(anaKos)},
        {qint32(anaKos), qint32(borKos), qint32(zagar), qint32(cuk), qint32(zupan)},
        {qint32(zagar), qint32(zupan), qint32(anaKos), qint32(cuk), qint32(borKos)},
    };
    for (const std::vector<qint32>& order : orders) {
        list.RemoveAll();
        // One at a time, as the staff add class after class.
        for (qint32 student : order) list.AddStudents({student});
        EXPECT_EQ(list.ShowRecipientList(), kAllInOrder);
        ExpectPositionsWithoutGaps();
    }
    list.RemoveAll();
    list.AddStudents(orders[2]);
    EXPECT_EQ(list.ShowRecipientList(), kAllInOrder);
}

TEST_P(RecipientListTest, StudentAddedTwiceIsListedOnce)
{
    list.AddStudents({qint32(cuk), qint32(anaKos)});
    list.AddStudents({qint32(cuk), qint32(cuk)});
    EXPECT_EQ(list.ShowRecipientList(), QStringList({"1.a, Ana kos", "3.b, Luka Čuk"}));
    EXPECT_EQ(list.RowCount(), 2);
}

TEST_P(RecipientListTest, AddingNothingLeavesTheListAsItWas)
{
    list.AddStudents({qint32(zupan)});
    list.AddStudents({});
    EXPECT_EQ(list.ShowRecipientList(), QStringList({"3.b, Zala Zupan"}));
}

TEST_P(RecipientListTest, InsertErrorOtherThanADuplicateStopsAndAddsNothing)
{
    list.AddStudents({qint32(cuk)});
    // A write the engine refuses for another reason than the key: its error passes.
    RefusedWrite refuse(db, "ListBoxFeed", "INSERT", QStringLiteral("NEW.StudentID = %1").arg(zagar));
    EXPECT_THROW(list.AddStudents({qint32(anaKos), qint32(cuk), qint32(zagar)}), DatabaseError);
    EXPECT_EQ(list.ShowRecipientList(), QStringList({"3.b, Luka Čuk"}));
    ExpectPositionsWithoutGaps();
}

struct RemovalCase {
    const char* name;
    std::vector<int> selected;
    QStringList left;
};

class RecipientRemoval : public RecipientListBase,
                         public ::testing::WithParamInterface<std::tuple<Backend, RemovalCase>> {
protected:
    RecipientRemoval() : RecipientListBase(std::get<0>(GetParam())) {}
    const RemovalCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(RecipientRemoval, RemovesTheSelectedRowsAndClosesTheGaps)
{
    list.AddStudents(AllStudents());
    list.RemoveRows(Case().selected);
    EXPECT_EQ(list.ShowRecipientList(), Case().left);
    ExpectPositionsWithoutGaps();
}

INSTANTIATE_TEST_SUITE_P(
    Selections, RecipientRemoval,
    ::testing::Combine(BothBackends(), ::testing::Values(RemovalCase{"Rows1And3", {1, 3}, {"1.a, Ana kos", "1.a, Eva Žagar", "3.b, Zala Zupan"}},
                      RemovalCase{"Rows3And1", {3, 1}, {"1.a, Ana kos", "1.a, Eva Žagar", "3.b, Zala Zupan"}},
                      RemovalCase{
                          "FirstRow", {0}, {"1.a, Bor Kos", "1.a, Eva Žagar", "3.b, Luka Čuk", "3.b, Zala Zupan"}},
                      RemovalCase{"LastRow", {4}, {"1.a, Ana kos", "1.a, Bor Kos", "1.a, Eva Žagar", "3.b, Luka Čuk"}},
                      RemovalCase{"EveryRow", {0, 1, 2, 3, 4}, {}}, RemovalCase{"NothingSelected", {}, kAllInOrder},
                      RemovalCase{"PositionsBeyondTheList", {-1, 5, 9}, kAllInOrder})),
    BackendAndCaseName());

TEST_P(RecipientListTest, RemoveAllEmptiesTheList)
{
    list.AddStudents(AllStudents());
    list.RemoveAll();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_TRUE(list.ShowRecipientList().isEmpty());
}

// A removal that fails part-way changes nothing, so the list and its positions
// still match what the staff see.
TEST_P(RecipientListTest, FailedRemovalChangesNothing)
{
    list.AddStudents(AllStudents());
    RefusedWrite refuse(db, "ListBoxFeed", "UPDATE", QStringLiteral("OLD.StudentID = %1").arg(zupan));
    EXPECT_THROW(list.RemoveRows({0, 2}), DatabaseError);
    EXPECT_EQ(list.ShowRecipientList(), kAllInOrder);
    ExpectPositionsWithoutGaps();
}

TEST_P(RecipientListTest, FailedRenumberingChangesNothing)
{
    list.AddStudents({qint32(zupan), qint32(anaKos)});
    // Zala moves to 1.a under a surname that puts her first.
    db.Exec(
        QStringLiteral("UPDATE Student SET Surname = 'Ahlin', ClassID = (SELECT ClassID FROM Student WHERE ID = %1) "
                       "WHERE ID = %2")
            .arg(anaKos)
            .arg(zupan));
    RefusedWrite refuse(db, "ListBoxFeed", "UPDATE", QStringLiteral("OLD.StudentID = %1").arg(anaKos));
    EXPECT_THROW(list.RenumberRecipientList(), DatabaseError);
    EXPECT_EQ(list.ShowRecipientList(), QStringList({"1.a, Ana kos", "1.a, Zala Ahlin"}));
    ExpectPositionsWithoutGaps();
    refuse.Lift();
    list.RenumberRecipientList();
    EXPECT_EQ(list.ShowRecipientList(), QStringList({"1.a, Zala Ahlin", "1.a, Ana kos"}));
}

struct MissingCase {
    const char* name;
    const char* deletion; // %1: Bor Kos's ID
};

class RowsOfMissingStudents : public RecipientListBase,
                              public ::testing::WithParamInterface<std::tuple<Backend, MissingCase>> {
protected:
    RowsOfMissingStudents() : RecipientListBase(std::get<0>(GetParam())) {}
};

// Other windows delete students and classes without touching the list. Such rows
// cannot be shown, so they are dropped; otherwise removing a row by its index
// would remove the row below the one selected.
TEST_P(RowsOfMissingStudents, AreDroppedSoEveryStoredRowIsShown)
{
    list.AddStudents(AllStudents());
    db.Exec(QString::fromLatin1(std::get<1>(GetParam()).deletion).arg(borKos));
    list.DropMissingStudents();
    EXPECT_EQ(list.ShowRecipientList(),
              QStringList({"1.a, Ana kos", "1.a, Eva Žagar", "3.b, Luka Čuk", "3.b, Zala Zupan"}));
    EXPECT_EQ(list.RowCount(), 4);
    ExpectPositionsWithoutGaps();

    list.RemoveRows({1});
    EXPECT_EQ(list.ShowRecipientList(), QStringList({"1.a, Ana kos", "3.b, Luka Čuk", "3.b, Zala Zupan"}));
}

INSTANTIATE_TEST_SUITE_P(Deletions, RowsOfMissingStudents,
                         ::testing::Combine(BothBackends(),
                                            ::testing::Values(MissingCase{"StudentDeleted",
                                                                          "DELETE FROM Student WHERE ID = %1"},
                                                              MissingCase{"ClassMissing",
                                                                          "UPDATE Student SET ClassID = 999 WHERE ID = %1"})),
                         BackendAndCaseName());

// Students deleted while the main window shows the list: the next change drops
// them as well.
TEST_P(RecipientListTest, EveryChangeDropsRowsOfMissingStudents)
{
    list.AddStudents(AllStudents());
    db.Exec(QStringLiteral("DELETE FROM Student WHERE ID IN (%1, %2)").arg(anaKos).arg(zupan));
    list.RemoveRows({1}); // Bor Kos, as the window still shows all five
    EXPECT_EQ(list.ShowRecipientList(), QStringList({"1.a, Eva Žagar", "3.b, Luka Čuk"}));
    EXPECT_EQ(list.RowCount(), 2);
    ExpectPositionsWithoutGaps();

    db.Exec(QStringLiteral("DELETE FROM Student WHERE ID = %1").arg(cuk));
    list.AddStudents({});
    EXPECT_EQ(list.RowCount(), 1);
}

} // namespace

namespace {

// At start-up the list is only read unless it needs mending, so a database another
// program holds for writing still shows its list.
TEST_P(RecipientListTest, TidyListIsNotWrittenWhenDroppingMissingStudents)
{
    list.AddStudents(AllStudents());
    TPodatki other(db.Path());
    Query hold(other);
    // Another program may read but not write: the file's reserved lock, the server's table lock.
    const auto holdForWriting = [&] {
        if (db.Kind() == Backend::File) {
            hold.SetSql("BEGIN IMMEDIATE");
            hold.Execute();
            return;
        }
        hold.SetSql("BEGIN");
        hold.Execute();
        hold.SetSql("LOCK TABLE ListBoxFeed IN EXCLUSIVE MODE");
        hold.Execute();
    };
    holdForWriting();
    TPodatki waitingBriefly(db.Path(), 20);
    RecipientList readOnly(waitingBriefly);
    EXPECT_NO_THROW(readOnly.DropMissingStudents());
    EXPECT_EQ(readOnly.ShowRecipientList(), kAllInOrder);

    hold.SetSql("UPDATE ListBoxFeed SET ListBoxPosition = 7 WHERE StudentID = :ID");
    hold.BindInteger("ID", borKos);
    hold.Execute();
    hold.SetSql("COMMIT");
    hold.Execute();
    holdForWriting();
    // A gap to close needs a write, and the held lock refuses it with the engine's error.
    EXPECT_THROW(readOnly.DropMissingStudents(), DatabaseError);
    hold.SetSql("ROLLBACK");
    hold.Execute();
    readOnly.DropMissingStudents();
    ExpectPositionsWithoutGaps();
}

} // namespace

namespace {

// What start-up reads of the list in one pass: the shown rows, whether the list
// needs mending, the default mode's count and the names' lengths.
struct StartCase {
    const char* name;
    const char* change; // %1: Zala Zupan's ID; empty: none
    QStringList shownRows;
    bool tidy;
    int storedFlagCount;
    LengthAdjustment ucenec;
    LengthAdjustment prejemnik;
    LengthAdjustment ucitelj;
};

const StartCase kStartCases[] = {
    {"Tidy", "", kAllInOrder, true, 6, {-1, 2}, {-1, 2}, {4, 7}},
    {"Gap",
     "UPDATE ListBoxFeed SET ListBoxPosition = 7 WHERE StudentID = %1",
     kAllInOrder,
     false,
     6,
     {-1, 2},
     {-1, 2},
     {4, 7}},
    {"TwoAtOnePosition",
     "UPDATE ListBoxFeed SET ListBoxPosition = 0 WHERE StudentID = %1",
     {"3.b, Zala Zupan", "1.a, Ana kos", "1.a, Bor Kos", "1.a, Eva Žagar", "3.b, Luka Čuk"},
     false,
     6,
     {-1, 2},
     {-1, 2},
     {4, 7}},
    // Deleted by another program: neither shown nor counted.
    {"StudentDeleted",
     "DELETE FROM Student WHERE ID = %1",
     {"1.a, Ana kos", "1.a, Bor Kos", "1.a, Eva Žagar", "3.b, Luka Čuk"},
     false,
     5,
     {-1, 1},
     {-1, 1},
     {4, 7}},
    // Without its class the row is not shown, but its student is counted as before.
    {"ClassMissing",
     "UPDATE Student SET ClassID = 999 WHERE ID = %1",
     {"1.a, Ana kos", "1.a, Bor Kos", "1.a, Eva Žagar", "3.b, Luka Čuk"},
     false,
     6,
     {-1, 2},
     {-1, 2},
     {4, 7}},
    {"Empty", "DELETE FROM ListBoxFeed", {}, true, 0, {-8, -8}, {-11, -11}, {-9, -9}},
};

class ListAtStart : public RecipientListBase, public ::testing::WithParamInterface<std::tuple<Backend, StartCase>> {
protected:
    ListAtStart() : RecipientListBase(std::get<0>(GetParam())) {}
};

TEST_P(ListAtStart, IsReadOnceAndShownTidy)
{
    const StartCase& start = std::get<1>(GetParam());
    list.AddStudents(AllStudents());
    // Čuk's own flag and every father's: six recipients.
    db.Exec("UPDATE Student SET SendToFather = 1");
    db.Exec(QStringLiteral("UPDATE Student SET SendToStudent = 1 WHERE ID = %1").arg(cuk));
    if (*start.change) db.Exec(QString::fromLatin1(start.change).arg(zupan));

    const RecipientListReading reading = list.ReadAtStart();
    EXPECT_EQ(reading.shownRows, start.shownRows);
    EXPECT_EQ(reading.tidy, start.tidy);
    EXPECT_EQ(reading.storedFlagCount, start.storedFlagCount);
    EXPECT_EQ(reading.entityLengths.ucenec.smallest, start.ucenec.smallest);
    EXPECT_EQ(reading.entityLengths.ucenec.largest, start.ucenec.largest);
    EXPECT_EQ(reading.entityLengths.prejemnik.smallest, start.prejemnik.smallest);
    EXPECT_EQ(reading.entityLengths.prejemnik.largest, start.prejemnik.largest);
    EXPECT_EQ(reading.entityLengths.ucitelj.smallest, start.ucitelj.smallest);
    EXPECT_EQ(reading.entityLengths.ucitelj.largest, start.ucitelj.largest);

    // Mended as read: the shown rows keep their order, every stored row one of them.
    if (!reading.tidy) list.MakeTidy();
    EXPECT_EQ(list.ShowRecipientList(), start.shownRows);
    EXPECT_EQ(list.RowCount(), start.shownRows.size());
    ExpectPositionsWithoutGaps();
    EXPECT_TRUE(list.ReadAtStart().tidy);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListAtStart, ::testing::Combine(BothBackends(), ::testing::ValuesIn(kStartCases)),
                         BackendAndCaseName());

} // namespace

namespace {

struct OddStudent {
    const char* year;
    const char* division;
    const char* surname;
    const char* name;
};

// Letters with diacritics, letter case, two-digit years, blanks, empty and equal
// names: the list sorts them as the database's own collation does.
const OddStudent kOddStudents[] = {
    {"9", "a", "Čuk", "Ana"},      {"10", "a", "Cuk", "Ana"},   {"9", "a", "cuk", "ana"},
    {"9", "A", "Đurić", "Bor"},    {"9", "a", "Dolenc", "Žan"}, {"9", "a", "", "Eva"},
    {"9", "a", "Zupan", ""},       {"9", "a", " Kos", "Ana"},   {"9", "a", "Kos", "Ana"},
    {"9", "a", "Kos", "Ana"},      {"1", "č", "Šef", "Tjaša"},  {"1", "c", "Sever", "Dž"},
    {"1", "c", "Šaver", "Dragan"}, {"1", "d", "Ž", "Ž"},        {"12", "b", "Ćosić", "Đorđe"},
    {"9", "a", "ĆOSIĆ", "đorđe"},
};

class RecipientListOrderTest : public ::testing::TestWithParam<Backend> {};

TEST_P(RecipientListOrderTest, OddNamesAreOrderedAsTheDatabaseCollatesThem)
{
    TempDatabase db(GetParam());
    std::vector<qint32> students;
    for (const OddStudent& student : kOddStudents) {
        const qint64 classId = InsertClass(db, student.year, student.division, "Razrednik");
        const StudentRow row{.name = student.name, .surname = student.surname, .classId = classId};
        students.push_back(qint32(InsertStudent(db, row)));
    }
    // Added backwards, so the order comes from the sort, not from the inserts.
    std::reverse(students.begin(), students.end());
    RecipientList(db.Podatki()).AddStudents(students);

    auto idsOf = [&db](const char* sql) {
        Query query(db.Podatki());
        query.SetSql(sql);
        query.Open();
        std::vector<qint64> ids;
        for (; !query.AtEnd(); query.Next()) ids.push_back(query.ReadInteger("ID"));
        return ids;
    };
    const std::vector<qint64> listed = idsOf("SELECT StudentID AS ID FROM ListBoxFeed ORDER BY ListBoxPosition");
    const std::vector<qint64> collated = idsOf(
        "SELECT s.ID AS ID FROM Student AS s JOIN Class AS c ON s.ClassID = c.ID ORDER BY c.Year COLLATE SLOVENIAN, "
        "c.Division COLLATE SLOVENIAN, s.Surname COLLATE SLOVENIAN, s.Name COLLATE SLOVENIAN, s.ID");
    EXPECT_EQ(listed, collated);
    EXPECT_EQ(listed.size(), std::size(kOddStudents));
}

// A file of a program from before lists had owners, which cannot be written: its
// one list is shown as the user's, and taken as theirs once the file can be
// upgraded.
TEST_P(RecipientListTest, OlderFileThatCannotBeWrittenShowsItsListAsTheUsers)
{
    if (GetParam() == Backend::Server) GTEST_SKIP() << "a read-only file of an older program";
    list.AddStudents({qint32(cuk), qint32(anaKos)});
    for (const QString& statement : UndoingStepsAbove(4)) db.Exec(statement);
    db.Exec("PRAGMA user_version = 4");
    {
        const WithoutWriteAccess readOnlyFile(db.Path());
        const WithoutWriteAccess readOnlyFolder(db.Folder());
        TPodatki older(db.Path());
        ASSERT_TRUE(older.IsOpen()) << older.OpenError().toStdString();
        ASSERT_EQ(db.ScalarInteger("PRAGMA user_version"), 4);
        const RecipientList shown(older);
        EXPECT_FALSE(shown.TakeOverUnownedRows());
        EXPECT_EQ(shown.ShowRecipientList(), (QStringList{"1.a, Ana kos", "3.b, Luka Čuk"}));
        EXPECT_EQ(shown.ReadAtStart().shownRows, (QStringList{"1.a, Ana kos", "3.b, Luka Čuk"}));
        EXPECT_EQ(shown.RowCount(), 2);
        EXPECT_THROW(shown.RemoveAll(), DatabaseError);
    }
    TPodatki upgraded(db.Path());
    const RecipientList taken(upgraded);
    EXPECT_TRUE(taken.TakeOverUnownedRows());
    EXPECT_EQ(taken.ShowRecipientList(), (QStringList{"1.a, Ana kos", "3.b, Luka Čuk"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, RecipientListTest, BothBackends(), BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, RecipientListOrderTest, BothBackends(), BackendName());

} // namespace
