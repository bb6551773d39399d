/*
 * Puts Query through its work on a file and on a server database: binding values, running
 * statements, naming result columns, converting values and reporting errors. A test sets a
 * statement, binds its parameters, runs it with Open, Execute or Stream, and then reads the
 * current row by column name. QueryFixture seeds one class, one student and one list entry, and
 * many expected values come from those rows. Failures must arrive as DatabaseError, and where the
 * two engines word them differently the test picks the text by backend.
 */
#include "TempDatabase.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/Transaction.h"
#include "CaseName.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// Takes the backend through its constructor because the derived fixtures have different parameter
// types: a plain Backend, or a tuple of a backend and a case. That is also why the parameter
// interface is mixed in below and not here.
class QueryFixture : public ::testing::Test {
protected:
    explicit QueryFixture(Backend backend) : db(backend) {}
    void SetUp() override
    {
        // The tests rely on these keys: class 7, student 40 in that class, and one ListBoxFeed row
        // for student 40. The student's CountryCode 1 and AreaCode 2 are keys of rows that Country
        // and AreaCodeTable already hold, so the join over five tables finds exactly one row.
        db.Exec("INSERT INTO Class (ID, Year, Division, School, TeacherName) VALUES (7, '2', 'a', 1, 'Ana Kos')");
        db.Exec("INSERT INTO Student (ID, Name, Surname, ClassID, CountryCode, AreaCode, PhoneNum, SendToFather) "
                "VALUES (40, 'Žiga', 'Novak', 7, 1, 2, '234567', 1)");
        db.Exec("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (40, 0)");
    }
    bool OnServer() const { return db.Kind() == Backend::Server; }
    TempDatabase db;
};

class QueryTest : public QueryFixture, public ::testing::WithParamInterface<Backend> {
protected:
    QueryTest() : QueryFixture(GetParam()) {}
};

// A column that one table alone has is read by its bare name, in any letter case; one that several
// tables share needs its table in front. The difference matters for the values:
// Student.CountryCode is the key 1, while Country.CountryCode is the 386 that this key leads to.
TEST_P(QueryTest, SelectStarOverSeveralTablesNamesSharedColumnsByTable)
{
    Query query(db.Podatki());
    query.SetSql("Select * FROM Student, ListBoxFeed, AreaCodeTable, Class, Country "
                 "WHERE (ListBoxFeed.StudentID = Student.ID) AND (Student.ClassID = Class.ID) "
                 "AND (AreaCodeTable.ID = Student.AreaCode) AND (Country.ID = Student.CountryCode)");
    query.Open();
    ASSERT_FALSE(query.AtEnd());
    EXPECT_EQ(query.ReadText("PhoneNum"), "234567");
    EXPECT_EQ(query.ReadText("phonenum"), "234567");
    EXPECT_TRUE(query.ReadBool("SendToFather"));
    EXPECT_EQ(query.ReadInteger("Student.ID"), 40);
    EXPECT_EQ(query.ReadText("Student.name"), QStringLiteral("Žiga"));
    EXPECT_EQ(query.ReadInteger("Student.CountryCode"), 1);
    EXPECT_EQ(query.ReadText("Country.CountryCode"), "386");
    EXPECT_EQ(query.ReadText("AreaCodeTable.AreaCode"), "31");
    EXPECT_EQ(query.ReadInteger("Country.ID"), 1);
    EXPECT_EQ(query.ReadInteger("AreaCodeTable.ID"), 2);
    EXPECT_EQ(query.ReadText("TeacherName"), "Ana Kos");
    // The key is only offered with its table: four tables have an ID.
    EXPECT_THROW(query.ReadInteger("ID"), DatabaseError);
    EXPECT_THROW(query.ReadText("NoSuchColumn"), DatabaseError);
}

// "Žiga" has 4 characters and "Novak" 5, which makes 9. A length in UTF-8 bytes would be 10, as Ž
// takes two.
TEST_P(QueryTest, ComputedColumnsAreReadByTheirAsName)
{
    Query query(db.Podatki());
    query.SetSql(
        "SELECT MAX(length(Student.Name || Student.Surname)) AS MaxDolzina, COUNT(*) AS StudCount FROM Student");
    query.Open();
    EXPECT_EQ(query.ReadInteger("maxdolzina"), 9);
    EXPECT_EQ(query.ReadInteger("StudCount"), 1);
}

// MIN and MAX over the empty SentSMS return one row holding nulls, not an empty result, so these
// reads meet a null in a real row. The second statement reads columns of Student that the seed
// left out.
TEST_P(QueryTest, MissingValuesReadAsEmptyZeroNoAndNullDate)
{
    Query query(db.Podatki());
    query.SetSql("SELECT MIN(ID) AS MinId, MAX(WhenSent) AS Latest FROM SentSMS");
    query.Open();
    EXPECT_EQ(query.ReadInteger("MinId"), 0);
    EXPECT_FALSE(query.ReadBool("MinId"));
    EXPECT_EQ(query.ReadText("MinId"), QString());
    EXPECT_FALSE(query.ReadDateTime("Latest").isValid());

    // Setting a new statement on the same Query replaces the old one together with its result.
    query.SetSql("SELECT FathersName, SendToMother FROM Student");
    query.Open();
    EXPECT_EQ(query.ReadText("FathersName"), QString());
    EXPECT_FALSE(query.ReadBool("SendToMother"));
}

// The result must be held apart from the table. The first pass deletes 42 and adds 100, the second
// deletes 41 and adds 101, the third deletes 40 and adds 102. A walk over the live table would
// miss 42 and run into the added rows.
TEST_P(QueryTest, ResultStaysFixedWhileOtherStatementsChangeItsTable)
{
    db.Exec("INSERT INTO ListBoxFeed (StudentID) VALUES (41)");
    db.Exec("INSERT INTO ListBoxFeed (StudentID) VALUES (42)");
    Query walk(db.Podatki());
    walk.SetSql("SELECT StudentID FROM ListBoxFeed ORDER BY StudentID");
    walk.Open();
    QList<int> seen;
    for (int i = 0; !walk.AtEnd(); walk.Next(), ++i) {
        seen << walk.ReadInteger("StudentID");
        Query change(db.Podatki());
        change.SetSql("DELETE FROM ListBoxFeed WHERE StudentID = :ID");
        // Counts down from the far end, so the first pass removes a row the walk has not reached
        // yet.
        change.BindInteger("ID", 42 - i);
        change.Execute();
        change.SetSql("INSERT INTO ListBoxFeed (StudentID) VALUES (:ID)");
        change.BindInteger("ID", 100 + i);
        change.Execute();
    }
    EXPECT_EQ(seen, (QList<int>{40, 41, 42}));
}

// A streamed statement reads as an opened one: the same columns by any letter case
// and by table, the same texts of numbers and nulls, and a wrong name still fails.
TEST_P(QueryTest, StreamedRowsReadAsOpenedOnes)
{
    // The null surname must come out as an empty text, seen as "[]" in the second expected row.
    db.Exec("INSERT INTO Student (ID, Name, Surname, ClassID, PhoneNum) VALUES (41, 'Ana', NULL, 7, '345678')");
    Query query(db.Podatki());
    query.SetSql("SELECT Student.*, Class.Year AS ClassYear, Class.ID FROM Student, Class "
                 "WHERE Student.ClassID = Class.ID AND Class.ID = :IDCLASS ORDER BY Student.ID");
    query.BindInteger("IDCLASS", 7);
    QStringList rows;
    // The callback gets no argument: it reads the current row from the same Query, as a loop over
    // an opened result would.
    query.Stream([&] {
        rows << QStringLiteral("%1 %2 [%3] %4 %5 %6")
                    .arg(query.ReadInteger("Student.ID"))
                    .arg(query.ReadText("name"), query.ReadText("Surname"), query.ReadText("PHONENUM"),
                         query.ReadText("ClassYear"), query.ReadText("Class.ID"));
    });
    EXPECT_EQ(rows, (QStringList{"40 Žiga [Novak] 234567 2 7", "41 Ana [] 345678 2 7"}));
    // The wrong name is noticed at the first row, inside the callback, and the exception must pass
    // through Stream to the caller.
    EXPECT_THROW(query.Stream([&] { query.ReadText("NoSuchColumn"); }), DatabaseError);
    // The statement can run again after a row's reader threw.
    int count = 0;
    query.Stream([&] { ++count; });
    // Nothing was set or bound again, so the value 7 for IDCLASS still holds and both students of
    // that class are counted.
    EXPECT_EQ(count, 2);
}

// The seed already has student 40 in the list, so the insert breaks the unique rule on owner and
// student. SQLite names the columns of that rule and the server names its index. The missing table
// afterwards shows that other errors are not taken for constraint violations.
TEST_P(QueryTest, EngineErrorSurfacesWithTheEngineText)
{
    Query query(db.Podatki());
    query.SetSql("INSERT INTO ListBoxFeed (StudentID) VALUES (:STUDENTID)");
    query.BindInteger("STUDENTID", 40);
    try {
        query.Execute();
        FAIL() << "a second row for one student was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.IsConstraintViolation());
        EXPECT_TRUE(error.Message().contains(OnServer()
                                                 ? "duplicate key value violates unique constraint \"ListBoxFeedByOwner\""
                                                 : "UNIQUE constraint failed: ListBoxFeed.Owner, ListBoxFeed.StudentID"))
            << error.what();
    }

    query.SetSql("SELECT Name FROM NoTable");
    try {
        query.Open();
        FAIL() << "a statement on a missing table ran";
    } catch (const DatabaseError& error) {
        EXPECT_FALSE(error.IsConstraintViolation());
        // The server folds a name without quotes to lower case, so its message says "notable",
        // while SQLite repeats the name as written.
        EXPECT_TRUE(error.Message().contains(OnServer() ? "relation \"notable\" does not exist" : "no such table: NoTable"))
            << error.what();
    }
}

// With texts bound throughout, the row at position 0 matches '0' and becomes (0 - 1) + 1 + 3 = 3.
// PREMIK stands twice in the statement and is bound once.
TEST_P(QueryTest, TextBoundToAnIntegerColumnIsStoredAndComparedAsANumber)
{
    Query query(db.Podatki());
    query.SetSql("UPDATE ListBoxFeed SET ListBoxPosition = (ListBoxPosition - :PREMIK) + :PREMIK + 3 "
                 "WHERE (ListBoxPosition = :STARO_STANJE)");
    query.BindText("PREMIK", "1");
    query.BindText("STARO_STANJE", "0");
    query.Execute();
    EXPECT_EQ(db.ScalarInteger("SELECT ListBoxPosition FROM ListBoxFeed WHERE StudentID = 40"), 3);
    // A SQLite column may store a text in spite of its declared type, so the stored type is
    // checked there as well as the value.
    if (!OnServer()) {
        EXPECT_EQ(db.ScalarInteger("SELECT typeof(ListBoxPosition) = 'integer' FROM ListBoxFeed"), 1);
    }

    query.SetSql("DELETE FROM ListBoxFeed WHERE ListBoxPosition = :POLOZAJ");
    query.BindText("POLOZAJ", "3");
    query.Execute();
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM ListBoxFeed"), 0);
}

// The test joins the lines with nothing between them, so a line must end in its own blank where
// the next one needs it. Both forms must give the same row, and the year 2 and division a of the
// seeded class make "2.a".
TEST_P(QueryTest, StatementOfSeveralLinesBehavesAsOneLine)
{
    const QStringList lines = {"SELECT Name, Surname, Year, Division FROM ",
                               "(SELECT Name, Surname, Year, Division, Student.ID FROM Student, Class WHERE ",
                               "(ClassID = Class.ID)) AS Student, ListBoxFeed WHERE (Student.ID = StudentID) ORDER BY ",
                               "ListBoxFeed.ListBoxPosition"};
    Query multi(db.Podatki());
    multi.SetSql(lines);
    multi.Open();
    Query single(db.Podatki());
    single.SetSql(lines.join(QString()));
    single.Open();
    ASSERT_EQ(multi.RowCount(), 1);
    EXPECT_EQ(multi.RowCount(), single.RowCount());
    EXPECT_EQ(multi.ReadText("Name"), single.ReadText("Name"));
    EXPECT_EQ(multi.ReadText("Year") + "." + multi.ReadText("Division"), "2.a");
}

// The stored text has whole seconds and no time zone. The value chosen has no milliseconds, so it
// comes back equal; one with milliseconds would not survive this format.
TEST_P(QueryTest, DateTimeIsStoredAsLocalTimeText)
{
    const QDateTime when(QDate(2004, 12, 31), QTime(23, 59, 58));
    Query query(db.Podatki());
    query.SetSql("INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES ('+1', 't', 0, :KDAJ)");
    query.BindDateTime("KDAJ", when);
    query.Execute();
    query.SetSql("SELECT WhenSent FROM SentSMS");
    query.Open();
    EXPECT_EQ(query.ReadText("WhenSent"), "2004-12-31 23:59:58");
    EXPECT_EQ(query.ReadDateTime("WhenSent"), when);
}

// SQLite itself treats an unbound parameter as null, and ID = NULL matches no row, so a forgotten
// value would look like an empty result. Query must refuse that, and also a bound name that the
// statement does not contain.
TEST_P(QueryTest, ParametersMustMatchTheStatement)
{
    Query query(db.Podatki());
    query.SetSql("SELECT * FROM Student WHERE ID = :IDST");
    EXPECT_THROW(query.Open(), DatabaseError) << "an unbound parameter ran as null";
    query.SetSql("SELECT * FROM Student WHERE ID = :IDST");
    query.BindInteger("IDST", 40);
    query.BindInteger("OTHER", 1);
    EXPECT_THROW(query.Open(), DatabaseError);
}

// If the value were pasted into the statement, its quote would end the literal and the rest would
// run as SQL. Bound, it is stored and read back character by character.
TEST_P(QueryTest, TextIsNeverPastedIntoTheStatement)
{
    Query query(db.Podatki());
    query.SetSql("UPDATE Student SET Name = :NAME WHERE ID = 40");
    query.BindText("NAME", "x'; DROP TABLE Student; --");
    query.Execute();
    query.SetSql("SELECT Name FROM Student WHERE ID = 40");
    query.Open();
    EXPECT_EQ(query.ReadText("Name"), "x'; DROP TABLE Student; --");
}

} // namespace

namespace {

// Student 40 is in the list from the seed, so the first and the last run fail, while 41 is new.
// The middle run would fail too if the statement kept the value 40 or its error from the run
// before. Two rows remain: the seeded one and 41.
TEST_P(QueryTest, StatementRunAgainAfterAnErrorTakesItsNewValues)
{
    // One statement text, prepared once, run with a failing and a good value in turn.
    for (const auto& [studentId, fails] : {std::pair{40, true}, std::pair{41, false}, std::pair{40, true}}) {
        Query query(db.Podatki());
        query.SetSql("INSERT INTO ListBoxFeed (StudentID) VALUES (:STUDENTID)");
        query.BindInteger("STUDENTID", studentId);
        if (fails) EXPECT_THROW(query.Execute(), DatabaseError) << studentId;
        else EXPECT_NO_THROW(query.Execute()) << studentId;
    }
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM ListBoxFeed"), 2);
}

// Columns must be looked up in the result as it is after the change. Extra gets its default 'x' in
// the class row that was already there, and the dropped Division must be refused rather than read
// from whatever column now has its place.
TEST_P(QueryTest, TableChangedUnderAPreparedStatementIsReadAsItNowIs)
{
    Query query(db.Podatki());
    query.SetSql("SELECT * FROM Class ORDER BY ID");
    query.Open();
    ASSERT_EQ(query.ReadText("TeacherName"), "Ana Kos");
    // The same text again finds its statement prepared; its columns have moved since.
    db.Exec("ALTER TABLE Class DROP COLUMN Division");
    db.Exec("ALTER TABLE Class ADD COLUMN Extra TEXT DEFAULT 'x'");
    query.SetSql("SELECT * FROM Class ORDER BY ID");
    query.Open();
    EXPECT_EQ(query.ReadText("TeacherName"), "Ana Kos");
    EXPECT_EQ(query.ReadText("Extra"), "x");
    EXPECT_THROW(query.ReadText("Division"), DatabaseError);
}

// How a column is named in a result; kRefused: reading it by that name is an error.
constexpr const char* kRefused = "!";

// A statement, the name to read by, and the text expected in its first row.
struct NamingCase {
    const char* name;
    const char* statement;
    const char* column;
    // Either the text of the column or kRefused, which stands for a DatabaseError and must
    // therefore never be a value that a case really expects.
    const char* expected;
};

using CaseTable::PrintTo;

class ColumnNamingTest : public QueryFixture, public ::testing::WithParamInterface<std::tuple<Backend, NamingCase>> {
protected:
    ColumnNamingTest() : QueryFixture(std::get<0>(GetParam())) {}
    const NamingCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(ColumnNamingTest, ReadsTheColumnByTheNameTheResultGivesIt)
{
    Query query(db.Podatki());
    query.SetSql(QString::fromUtf8(Case().statement));
    query.Open();
    ASSERT_FALSE(query.AtEnd());
    // Going through QString compares the characters; comparing the two const char pointers would
    // compare addresses.
    if (QString(Case().expected) == kRefused) EXPECT_THROW(query.ReadText(Case().column), DatabaseError);
    else EXPECT_EQ(query.ReadText(Case().column), QString::fromUtf8(Case().expected));
}

// Student and Country both have a Name, and Student and AreaCodeTable both have an AreaCode, so
// these must be refused without their table.
const char* const kFiveTables = "Select * FROM Student, ListBoxFeed, AreaCodeTable, Class, Country "
                                "WHERE (ListBoxFeed.StudentID = Student.ID) AND (Student.ClassID = Class.ID) "
                                "AND (AreaCodeTable.ID = Student.AreaCode) AND (Country.ID = Student.CountryCode)";
// The engine wants an alias for a subquery used as a table; it is the table the
// outer names follow.
const char* const kSubquery = "SELECT * FROM (SELECT Student.ID, Class.ID, Name, Year FROM Student, Class "
                              "WHERE (ClassID = Class.ID)) AS Student";

const NamingCase kNamings[] = {
    {"SharedNameIsNotBare", kFiveTables, "Name", kRefused},
    {"SharedNameByStudent", kFiveTables, "Student.Name", "Žiga"},
    {"SharedNameByCountry", kFiveTables, "country.name", "Slovenija"},
    {"SharedAreaCodeIsNotBare", kFiveTables, "AreaCode", kRefused},
    {"KeyByClass", kFiveTables, "Class.ID", "7"},
    {"OwnColumnOfListBoxFeed", kFiveTables, "studentid", "40"},
    {"SubqueryKeyIsNotBare", kSubquery, "ID", kRefused},
    {"SubqueryKeyByStudent", kSubquery, "Student.ID", "40"},
    {"SubqueryKeyByClass", kSubquery, "Class.ID", "7"},
    {"SubqueryOwnColumn", kSubquery, "Year", "2"},
    {"SingleTableBareKey", "SELECT * FROM Student", "id", "40"},
    {"ComputedByAsName", "SELECT MAX(ID) AS MaxId FROM Student", "MAXID", "40"},
};

// Twelve cases on two backends make 24 tests, with the backend at the front of the name to keep
// the names unique.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnNamingTest,
                         ::testing::Combine(::testing::Values(Backend::File, Backend::Server),
                                            ::testing::ValuesIn(kNamings)),
                         [](const ::testing::TestParamInfo<std::tuple<Backend, NamingCase>>& row) {
                             return std::string(std::get<0>(row.param) == Backend::File ? "File" : "Server")
                                    + std::get<1>(row.param).name;
                         });

// A stream that ends midway, by the engine's error at its fifth row or by a reader
// that gives up at its fifth, leaves the connection as it was: four rows were handed
// over, the error reaches the caller, the next statement runs, and a transaction
// around it keeps what it wrote before and commits.
struct BrokenStreamCase {
    const char* name;
    // True: the callback throws at the fifth row. False: the statement itself fails there.
    bool readerGivesUp;
    bool inTransaction;
};

// GoogleTest finds this by the argument's type and shows the case by name in its messages instead
// of as raw bytes.
void PrintTo(const BrokenStreamCase& value, std::ostream* out)
{
    *out << value.name;
}

class BrokenStreamTest : public QueryFixture,
                         public ::testing::WithParamInterface<std::tuple<Backend, BrokenStreamCase>> {
protected:
    BrokenStreamTest() : QueryFixture(std::get<0>(GetParam())) {}
    const BrokenStreamCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(BrokenStreamTest, LeavesTheConnectionAsItWas)
{
    // Optional, so that it can be opened for some cases and still live until the commit at the end
    // of the test.
    std::optional<Transaction> transaction;
    if (Case().inTransaction) {
        transaction.emplace(db.Podatki());
        Query write(db.Podatki());
        write.SetSql("UPDATE Student SET Name = 'Eva' WHERE ID = 40");
        write.Execute();
    }
    // Many more rows than one read of the connection brings, so most are still on
    // the way when the stream ends.
    Query query(db.Podatki());
    // abs of the smallest 64-bit integer has no 64-bit result, so the engine fails on the row
    // where N equals BROKEN. That integer is written as a subtraction because its digits without
    // the sign already exceed the 64-bit range.
    query.SetSql("WITH RECURSIVE Numbers (N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM Numbers WHERE N < 200000) "
                 "SELECT N, abs(CASE WHEN N = :BROKEN THEN -9223372036854775807 - 1 ELSE N END) AS Size FROM Numbers");
    // N starts at 1, so 0 never matches and the engine runs without error; 5 makes it fail after
    // four good rows.
    query.BindInteger("BROKEN", Case().readerGivesUp ? 0 : 5);
    QStringList handed;
    try {
        query.Stream([&] {
            // Thrown at the fifth call, before anything is added, so both kinds of failure leave
            // the same four rows in the list.
            if (Case().readerGivesUp && handed.size() == 4) throw std::runtime_error("the reader gave up");
            handed << query.ReadText("Size");
        });
        ADD_FAILURE() << "the stream ended well";
    } catch (const DatabaseError& error) {
        // An exception of the reader must not arrive disguised as a DatabaseError, so this handler
        // is right for the engine's error alone.
        EXPECT_FALSE(Case().readerGivesUp) << error.what();
        EXPECT_TRUE(error.Message().contains(OnServer() ? "bigint out of range" : "integer overflow")) << error.what();
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(Case().readerGivesUp) << error.what();
    }
    EXPECT_EQ(handed, (QStringList{"1", "2", "3", "4"}));
    query.SetSql("SELECT Name FROM Student WHERE ID = 40");
    query.Open();
    // After an error PostgreSQL refuses further statements in the transaction until something is
    // rolled back. Reading "Eva" here shows that the failed stream was undone on its own, without
    // the update made before it.
    EXPECT_EQ(query.ReadText("Name"), Case().inTransaction ? "Eva" : "Žiga");
    if (transaction) transaction->Commit();
    // Outside a transaction nobody wrote "Eva", so the count is 0; inside one, the commit must
    // have kept the update.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student WHERE Name = 'Eva'"), Case().inTransaction ? 1 : 0);
}

const BrokenStreamCase kBrokenStreams[] = {
    {"EngineErrorOutsideATransaction", false, false},
    {"EngineErrorInATransaction", false, true},
    {"ReaderGivesUpOutsideATransaction", true, false},
    {"ReaderGivesUpInATransaction", true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenStreamTest,
                         ::testing::Combine(::testing::Values(Backend::File, Backend::Server),
                                            ::testing::ValuesIn(kBrokenStreams)),
                         [](const ::testing::TestParamInfo<std::tuple<Backend, BrokenStreamCase>>& row) {
                             return std::string(std::get<0>(row.param) == Backend::File ? "File" : "Server")
                                    + std::get<1>(row.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Backends, QueryTest, ::testing::Values(Backend::File, Backend::Server), BackendName());

// A value to select and what reading it as an integer must give.
struct IntegerCase {
    const char* name;
    // SQL text placed in the SELECT as it is, so a case holding a text value brings its own
    // quotes.
    const char* stored;
    bool readable;
    // Not looked at when readable is false.
    qint32 expected;
};

void PrintTo(const IntegerCase& value, std::ostream* out)
{
    *out << value.stored;
}

// Does not use QueryFixture, since the SELECT names no table and needs no seeded rows.
class IntegerRange : public ::testing::TestWithParam<std::tuple<Backend, IntegerCase>> {
protected:
    const IntegerCase& Case() const { return std::get<1>(GetParam()); }
    TempDatabase db{std::get<0>(GetParam())};
};

// A value beyond 32 bits is an error of its read, never another number.
TEST_P(IntegerRange, ReadsEveryIntegerOfThirtyTwoBitsAndRefusesTheRest)
{
    Query query(db.Podatki());
    query.SetSql(QStringLiteral("SELECT %1 AS Value").arg(Case().stored));
    query.Open();
    if (Case().readable) {
        EXPECT_EQ(query.ReadInteger("Value"), Case().expected);
        return;
    }
    try {
        query.ReadInteger("Value");
        // Reached when the read above did not throw; the value is read again to show in the
        // message what came out.
        ADD_FAILURE() << "read as " << query.ReadInteger("Value");
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.Message().contains("zunaj obsega")) << error.what();
    }
}

// The limits themselves, 2147483647 and -2147483648, must be readable and their neighbours one
// step further out must not. The eight values run on both backends, which makes 16 tests.
INSTANTIATE_TEST_SUITE_P(Values, IntegerRange,
                         ::testing::Combine(::testing::Values(Backend::File, Backend::Server), ::testing::Values(IntegerCase{"Largest", "2147483647", true, 2147483647},
                                           IntegerCase{"Smallest", "-2147483648", true, -2147483647 - 1},
                                           IntegerCase{"TextWithBlank", "' 42'", true, 42},
                                           IntegerCase{"OneAboveLargest", "2147483648", false, 0},
                                           IntegerCase{"OneBelowSmallest", "-2147483649", false, 0},
                                           IntegerCase{"TwoToThe32PlusOne", "4294967297", false, 0},
                                           IntegerCase{"TextBeyond32Bits", "'9000000000'", false, 0},
                                           IntegerCase{"Real", "1e20", false, 0})),
                         [](const ::testing::TestParamInfo<std::tuple<Backend, IntegerCase>>& row) {
                             return std::string(std::get<0>(row.param) == Backend::File ? "File" : "Server")
                                    + std::get<1>(row.param).name;
                         });

} // namespace
