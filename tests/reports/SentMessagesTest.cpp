// The sent messages overview's lines, read a page at a time, and the text of a line.
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/DatabaseError.h"
#include "reports/SentMessages.h"
#include "reports/SentMessagesModel.h"
#include "CaseName.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// One row of the table for SentMessageLine(). The expected text is the whole line, blanks
// included, so a change in spacing fails just as a wrong word does.
struct LineCase {
    const char* name;
    qint32 state;
    QDateTime whenSent;
    QString expected;
};

using CaseTable::PrintTo;

// The fixture holds nothing, since the function under test gets all it needs as arguments and
// these cases need no database.
class SentMessageLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SentMessageLineTest, LabelDateTimeThreeBlanksAndNumber)
{
    // Date and time are passed apart, so an invalid QDateTime arrives as an invalid date and an
    // invalid time. The number is the same in all cases, which leaves the state and the time as
    // the two things that vary.
    EXPECT_EQ(SentMessageLine(GetParam().state, GetParam().whenSent.date(), GetParam().whenSent.time(),
                              QStringLiteral("+38640123456")),
              GetParam().expected);
}

// The 59 seconds are there on purpose: a line that rounded would show 14:08, while the expected
// texts show 14:07.
const QDateTime kFifthOfMarch(QDate(2004, 3, 5), QTime(14, 7, 59));

// States 0, 1 and 2 have words of their own; another value, negative ones too, is shown as
// "Stanje" and the number, so 7 gives "Stanje 7". The times 23:00 and 00:05 pin the 24-hour clock
// and the leading zeros. With no valid time the date, the comma and the time all go, but the blank
// after the colon and the three before the number stay, which makes four blanks in a row.
INSTANTIATE_TEST_SUITE_P(
    Lines, SentMessageLineTest,
    ::testing::Values(
        LineCase{"Sending", 0, kFifthOfMarch, QStringLiteral("Pošiljam: 05.03.2004, 14:07   +38640123456")},
        LineCase{"Sent", 1, kFifthOfMarch, QStringLiteral("Poslano: 05.03.2004, 14:07   +38640123456")},
        LineCase{"NotSent", 2, kFifthOfMarch, QStringLiteral("Neodposlano: 05.03.2004, 14:07   +38640123456")},
        LineCase{"OtherStateFromTheGateway", 7, kFifthOfMarch,
                 QStringLiteral("Stanje 7: 05.03.2004, 14:07   +38640123456")},
        LineCase{"NegativeState", -3, kFifthOfMarch, QStringLiteral("Stanje -3: 05.03.2004, 14:07   +38640123456")},
        LineCase{"MidnightAndHoursPast12", 0, QDateTime(QDate(2005, 12, 31), QTime(23, 0)),
                 QStringLiteral("Pošiljam: 31.12.2005, 23:00   +38640123456")},
        LineCase{"EarlyMorning", 1, QDateTime(QDate(2005, 1, 1), QTime(0, 5)),
                 QStringLiteral("Poslano: 01.01.2005, 00:05   +38640123456")},
        LineCase{"NeverStored", 0, QDateTime(), QStringLiteral("Pošiljam:    +38640123456")}),
    CaseName());

// Every line the model gives when the list is scrolled to its end.
QStringList AllLines(SentMessagesModel& model)
{
    while (model.canFetchMore({})) model.fetchMore({});
    // The rows are counted after the loop above has ended, so the count covers all pages. The
    // model stays fully loaded afterwards, and a test may then ask for its last row. The model
    // must have been reloaded before, as this function does not start the list.
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row) lines.append(model.index(row).data().toString());
    return lines;
}

// Goes from a row to its text by the message ID the row carries, then reads the text from the
// database. A wrong ID in a row therefore shows up as the wrong text, even if the line itself
// looks right. The row must already have been fetched.
QString TextOfLine(TPodatki& podatki, const SentMessagesModel& model, int row)
{
    return LoadSentText(podatki, model.index(row).data(SentMessagesModel::MessageIdRole).toInt());
}

// Takes the backend as its parameter, so each test written on this fixture runs once on every
// backend named in the instantiation at the end.
class SentMessagesTest : public ::testing::TestWithParam<Backend> {
protected:
    // The text defaults to "x" for tests that look at the lines alone. The backend under test gets
    // the row directly, not through the model, so the model must be reloaded to see it.
    qint64 Insert(const QString& number, qint64 state, const QDateTime& whenSent,
                  const QString& text = QStringLiteral("x"))
    {
        return InsertSentMessage(db, {number, text, state, whenSent});
    }
    // Reloads with an empty filter before reading, so rows inserted since the last call are
    // included and no state, period or search narrows the list.
    QStringList Lines()
    {
        model.Reload({});
        return AllLines(model);
    }

    // Must stay above the model: members are built in the order of declaration and destroyed in
    // reverse, so the database is there before the model takes its connection and is still there
    // when the model goes.
    TempDatabase db{GetParam()};
    SentMessagesModel model{db.Podatki()};
};

// Grouped by state, newest first within a group, equal times by number.
TEST_P(SentMessagesTest, ListIsByStateThenNewestFirstThenNumber)
{
    // The rows are inserted in an order that matches none of the sorting keys. For the last key,
    // ...009 goes in before ...001 with the same state and time, yet is expected after it; insert
    // order alone would give the opposite.
    const QDateTime early(QDate(2004, 3, 5), QTime(8, 0));
    const QDateTime late(QDate(2004, 3, 6), QTime(9, 30));
    Insert(QStringLiteral("+38641000003"), 2, early);
    Insert(QStringLiteral("+38641000002"), 1, late);
    Insert(QStringLiteral("+38641000009"), 0, late);
    Insert(QStringLiteral("+38641000001"), 0, late);
    Insert(QStringLiteral("+38641000005"), 0, early);
    Insert(QStringLiteral("+38641000004"), 1, early);
    Insert(QStringLiteral("+38641000008"), 7, early);

    EXPECT_EQ(Lines(), (QStringList{
                           QStringLiteral("Pošiljam: 06.03.2004, 09:30   +38641000001"),
                           QStringLiteral("Pošiljam: 06.03.2004, 09:30   +38641000009"),
                           QStringLiteral("Pošiljam: 05.03.2004, 08:00   +38641000005"),
                           QStringLiteral("Poslano: 06.03.2004, 09:30   +38641000002"),
                           QStringLiteral("Poslano: 05.03.2004, 08:00   +38641000004"),
                           QStringLiteral("Neodposlano: 05.03.2004, 08:00   +38641000003"),
                           QStringLiteral("Stanje 7: 05.03.2004, 08:00   +38641000008"),
                       }));
}

TEST_P(SentMessagesTest, LineGivesTheTextOfItsOwnRow)
{
    // Sorted, the rows are "prva" (state 0, a day later), "druga" (state 0, ...002), "tretja"
    // (state 0, ...003) and "četrta" (state 1). The text inserted first is thus expected at row 3,
    // so a row number mistaken for an insert position would be noticed.
    const QDateTime when(QDate(2004, 3, 5), QTime(8, 0));
    Insert(QStringLiteral("+38641000001"), 1, when, QStringLiteral("četrta"));
    Insert(QStringLiteral("+38641000002"), 0, when.addDays(1), QStringLiteral("prva"));
    Insert(QStringLiteral("+38641000003"), 0, when, QStringLiteral("tretja: šola odpade"));
    Insert(QStringLiteral("+38641000002"), 0, when, QStringLiteral("druga"));
    model.Reload({});
    EXPECT_EQ(TextOfLine(db.Podatki(), model, 0), QStringLiteral("prva"));
    EXPECT_EQ(TextOfLine(db.Podatki(), model, 2), QStringLiteral("tretja: šola odpade"));
    EXPECT_EQ(TextOfLine(db.Podatki(), model, 3), QStringLiteral("četrta"));
}

// Messages sent in the same minute, to the same number, keep one order: the row
// behind a line is always the same.
TEST_P(SentMessagesTest, EqualRowsKeepTheirInsertOrder)
{
    // State, time and number are equal in all three rows, so the sorting keys cannot tell them
    // apart. Without a further fixed key a database may return such rows in a different order from
    // one query to the next, and pages could then repeat or skip a row.
    const QDateTime when(QDate(2004, 3, 5), QTime(8, 0));
    for (const char* text : {"A", "B", "C"}) Insert(QStringLiteral("+38641000001"), 0, when, QString::fromLatin1(text));
    model.Reload({});
    EXPECT_EQ(TextOfLine(db.Podatki(), model, 0), QStringLiteral("A"));
    EXPECT_EQ(TextOfLine(db.Podatki(), model, 2), QStringLiteral("C"));
}

// The stored local time is shown as stored, seconds dropped; a time that is no
// time shows no date rather than a wrong one.
TEST_P(SentMessagesTest, StoredTimesAreShownAsStored)
{
    // Written as plain SQL because Insert() takes a QDateTime and could not store a word such as
    // 'včeraj' as the time. The states 0, 1 and 2 fix the order of the lines, so it does not
    // depend on how an unreadable time or NULL sorts.
    db.Exec(QStringLiteral("INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES "
                           "('+38641000001', 'a', 0, '2004-03-05 14:07:59'), ('+38641000002', 'b', 1, 'včeraj'), "
                           "('+38641000003', 'c', 2, NULL)"));
    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Pošiljam: 05.03.2004, 14:07   +38641000001"),
                                    QStringLiteral("Poslano:    +38641000002"),
                                    QStringLiteral("Neodposlano:    +38641000003")}));
}

TEST_P(SentMessagesTest, EmptyLogGivesNoLinesAndNoText)
{
    // An empty log is not an error: there are no lines, no further page, and the text of an ID
    // that is not stored is empty. Compare the test of the dropped table, where the same
    // LoadSentText() call throws.
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(LoadSentText(db.Podatki(), 1), QString());
}

TEST_P(SentMessagesTest, LogThatCannotBeReadIsADatabaseErrorAndLeavesNoLines)
{
    // The first reload puts a line into the model, so the row count of 0 further down shows that
    // the failed reload removed the old lines. Without it the model would have been empty anyway.
    Insert(QStringLiteral("+38641000001"), 0, QDateTime(QDate(2004, 3, 5), QTime(8, 0)));
    model.Reload({});
    db.Exec(QStringLiteral("DROP TABLE SentSMS"));
    EXPECT_THROW(model.Reload({}), DatabaseError);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_THROW(LoadSentText(db.Podatki(), 1), DatabaseError);
}

// A page that cannot be read while the list scrolls ends the list with its error;
// the lines read before stay.
TEST_P(SentMessagesTest, LaterPageThatCannotBeReadEndsTheListAndSaysWhy)
{
    // One transaction around all 250 inserts spares the database a commit for each of them. The
    // number is chosen to go past the first page of 200, which leaves 50 rows to fetch.
    db.Exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 250; ++i) Insert(QStringLiteral("+38641000001"), 1, QDateTime(QDate(2004, 3, 5), QTime(8, 0)));
    db.Exec(QStringLiteral("COMMIT"));
    model.Reload({});
    ASSERT_TRUE(model.canFetchMore({}));
    // The spy has to be connected before fetchMore() is called, as it records just the signals
    // sent after it was made.
    QSignalSpy failures(&model, &SentMessagesModel::ReadFailed);
    db.Exec(QStringLiteral("DROP TABLE SentSMS"));
    // Unlike Reload(), which throws, this call reports its failure through the ReadFailed signal;
    // a DatabaseError leaving it would fail the test here.
    model.fetchMore({});
    ASSERT_EQ(failures.size(), 1);
    EXPECT_FALSE(failures[0][0].toString().isEmpty());
    // The 200 lines of the first page remain. canFetchMore() has to turn false after the failure,
    // or a loop such as the one in AllLines() would never end.
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_FALSE(model.canFetchMore({}));
}

// A log of 1,000 messages over 500 days, two a day, to five numbers in turn: Jan
// Kos, his father, his mother, the number the Novak parents share, and a number
// nobody has any more. Every seventh is undelivered, every eleventh still open.
class ThousandLinesTest : public ::testing::Test {
protected:
    // Runs once per test suite, not once per test, because filling the log is slow and the tests
    // just read it. ThousandLinesFilterTest inherits it and is a suite of its own, so it gets a
    // new database of the same content.
    static void SetUpTestSuite()
    {
        db = new TempDatabase;
        const qint64 classId = InsertClass(*db, QStringLiteral("5"), QStringLiteral("a"), QStringLiteral("Razrednik"));
        StudentRow kos{QStringLiteral("Jan"), QStringLiteral("Kos"), classId, {1, 1, QStringLiteral("234001")}};
        kos.fathersName = QStringLiteral("Marko");
        kos.fatherPhone.number = QStringLiteral("234002");
        kos.mothersName = QStringLiteral("Ana");
        kos.motherPhone.number = QStringLiteral("234003");
        InsertStudent(*db, kos);
        StudentRow novak{QStringLiteral("Sara"), QStringLiteral("Novak"), classId, {1, 1, QStringLiteral("234004")}};
        novak.fathersName = QStringLiteral("Peter");
        novak.fatherPhone.number = QStringLiteral("234005");
        // Both parents get 234005, so one number has two owners and its lines must name both of
        // them.
        novak.mothersName = QStringLiteral("Maja");
        novak.motherPhone.number = QStringLiteral("234005");
        InsertStudent(*db, novak);
        // Sara's own number, 234004, is left out, so no message goes to her. The last number
        // belongs to nobody in the tables, and its lines end after the number.
        const QStringList numbers{"+38630234001", "+38630234002", "+38630234003", "+38630234005", "+38630999999"};
        db->Exec(QStringLiteral("BEGIN"));
        const QDateTime first(QDate(2015, 1, 1), QTime(8, 0));
        for (int i = 0; i < 1000; ++i) {
            // The test for 7 comes first, so a multiple of both, such as 77, counts as
            // undelivered. Of 0 to 999, 143 are multiples of 7; of the 91 multiples of 11, 13 are
            // also multiples of 7, which leaves 78 open and 779 sent.
            const qint64 state = i % 7 == 0 ? 2 : (i % 11 == 0 ? 0 : 1);
            // Steps of twelve hours from 08:00 put even i at 08:00 and odd i at 20:00, i / 2 days
            // after the first. So i = 990 is 495 days later, on 10.05.2016 at 08:00, and goes to
            // numbers[0], Jan Kos. The text carries i, by which a test can tell the row.
            InsertSentMessage(
                *db, {numbers[i % 5], QStringLiteral("Sporočilo %1").arg(i), state, first.addSecs(12 * 3600 * i)});
        }
        db->Exec(QStringLiteral("COMMIT"));
    }
    static void TearDownTestSuite()
    {
        // The pointer is shared with the derived suite, so it is cleared after the delete; the
        // next SetUpTestSuite() sets it again.
        delete db;
        db = nullptr;
    }

    QStringList Lines(const SentMessagesFilter& filter)
    {
        model.Reload(filter);
        return AllLines(model);
    }

    static TempDatabase* db;
    // Each test has a model of its own on the shared database. The initializer reads the static
    // pointer, which works because SetUpTestSuite() has run before the fixture is constructed.
    SentMessagesModel model{db->Podatki()};
};

TempDatabase* ThousandLinesTest::db = nullptr;

// The first page is all that is read at first; scrolling brings the rest in order,
// across the pages' seams.
TEST_F(ThousandLinesTest, LinesComePageByPageInTheOverviewsOrderWithTheirNames)
{
    model.Reload({});
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_TRUE(model.canFetchMore({}));
    const QStringList lines = AllLines(model);
    // An assertion that stops the test, since the lines below index up to 999.
    ASSERT_EQ(lines.size(), 1000);
    // The newest open message is the largest multiple of 11 that is not one of 7, which is i =
    // 990.
    EXPECT_EQ(lines[0], QStringLiteral("Pošiljam: 10.05.2016, 08:00   +38630234001   Jan Kos"));
    // The 78 open messages come first, so the first page ends with the 122nd sent one, i = 844.
    // The next page must go on with i = 843, with nothing skipped or repeated.
    EXPECT_EQ(lines[199], QStringLiteral("Poslano: 27.02.2016, 08:00   +38630999999"));
    EXPECT_EQ(lines[200],
              QStringLiteral("Poslano: 26.02.2016, 20:00   +38630234005   Peter Novak (oče), Maja Novak (mati)"));
    EXPECT_EQ(lines[999], QStringLiteral("Neodposlano: 01.01.2015, 08:00   +38630234001   Jan Kos"));
    EXPECT_EQ(TextOfLine(db->Podatki(), model, 0), QStringLiteral("Sporočilo 990"));
    EXPECT_EQ(TextOfLine(db->Podatki(), model, 199), QStringLiteral("Sporočilo 844"));
    EXPECT_EQ(TextOfLine(db->Podatki(), model, 200), QStringLiteral("Sporočilo 843"));
    EXPECT_EQ(TextOfLine(db->Podatki(), model, 999), QStringLiteral("Sporočilo 0"));
    EXPECT_FALSE(model.canFetchMore({}));
}

// The count together with the first and last line checks both the filter and the order without
// listing hundreds of lines. With a count of 0 the two texts stay empty and are not compared.
struct FilterCase {
    const char* name;
    SentMessagesFilter filter;
    int count;
    QString first;
    QString last;
};

// Adds the parameter to the plain fixture, so the filters are tried on the same thousand messages
// and the counts follow from the loop that fills them.
class ThousandLinesFilterTest : public ThousandLinesTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ThousandLinesFilterTest, ListsOnlyTheLinesTheFilterLetsThrough)
{
    const QStringList lines = Lines(GetParam().filter);
    ASSERT_EQ(lines.size(), GetParam().count);
    // first() and last() must not be called on an empty list.
    if (lines.isEmpty()) return;
    EXPECT_EQ(lines.first(), GetParam().first);
    EXPECT_EQ(lines.last(), GetParam().last);
}

// These four are the newest open lines of their numbers, and open messages are listed before all
// others. For the Novak parents that is i = 968: a multiple of 11 but not of 7, with 968 % 5 = 3.
const QString kJanFirst = QStringLiteral("Pošiljam: 10.05.2016, 08:00   +38630234001   Jan Kos");
const QString kNovakFirst = QStringLiteral(
    "Pošiljam: 29.04.2016, 08:00   +38630234005   Peter Novak (oče), Maja Novak (mati)");
const QString kNobodysFirst = QStringLiteral("Pošiljam: 04.05.2016, 20:00   +38630999999");
const QString kAnaFirst = QStringLiteral("Pošiljam: 23.04.2016, 20:00   +38630234003   Ana Kos (mati)");

// The null dates leave the period open at both ends and the empty text searches for nothing, so
// the state alone decides.
SentMessagesFilter ByState(StateChoice state)
{
    return {state, {}, {}, {}};
}

SentMessagesFilter BySearch(const char* text)
{
    return {StateChoice::All, {}, {}, QString::fromUtf8(text)};
}

// Both ends of a period count: March 2015 has 31 days with two messages each, i = 118 to 179, so
// 62 lines. Nine of these are multiples of 7, and "jan" keeps the five that went to Jan or his
// parents: 126, 140, 147, 161 and 175. A number has 200 messages, so a search matching one number
// gives 200, and "Jan Kos" gives three times that. Case and spare blanks in the search make no
// difference.
INSTANTIATE_TEST_SUITE_P(
    Filters, ThousandLinesFilterTest,
    ::testing::Values(
        FilterCase{"Sending", ByState(StateChoice::Sending), 78, kJanFirst,
                   QStringLiteral("Pošiljam: 06.01.2015, 20:00   +38630234002   Marko Kos (oče)")},
        FilterCase{"Sent", ByState(StateChoice::Sent), 779, QStringLiteral("Poslano: 14.05.2016, 20:00   +38630999999"),
                   QStringLiteral("Poslano: 01.01.2015, 20:00   +38630234002   Marko Kos (oče)")},
        FilterCase{"NotSent", ByState(StateChoice::NotSent), 143,
                   QStringLiteral("Neodposlano: 12.05.2016, 08:00   +38630999999"),
                   QStringLiteral("Neodposlano: 01.01.2015, 08:00   +38630234001   Jan Kos")},
        FilterCase{"OtherStatesThereAreNone", ByState(StateChoice::Other), 0, {}, {}},
        FilterCase{"March2015",
                   {StateChoice::All, QDate(2015, 3, 1), QDate(2015, 3, 31), {}},
                   62,
                   QStringLiteral("Pošiljam: 30.03.2015, 08:00   +38630234002   Marko Kos (oče)"),
                   QStringLiteral("Neodposlano: 01.03.2015, 20:00   +38630999999")},
        FilterCase{"March2015NotSent",
                   {StateChoice::NotSent, QDate(2015, 3, 1), QDate(2015, 3, 31), {}},
                   9,
                   QStringLiteral("Neodposlano: 29.03.2015, 20:00   +38630234001   Jan Kos"),
                   QStringLiteral("Neodposlano: 01.03.2015, 20:00   +38630999999")},
        FilterCase{"OneDayBothEnds",
                   {StateChoice::All, QDate(2016, 5, 14), QDate(2016, 5, 14), {}},
                   2,
                   QStringLiteral("Poslano: 14.05.2016, 20:00   +38630999999"),
                   QStringLiteral("Poslano: 14.05.2016, 08:00   +38630234005   Peter Novak (oče), Maja Novak (mati)")},
        FilterCase{"PeriodBeforeTheLog", {StateChoice::All, QDate(2014, 1, 1), QDate(2014, 12, 31), {}}, 0, {}, {}},
        FilterCase{"MothersName", BySearch("Ana Kos"), 200, kAnaFirst,
                   QStringLiteral("Neodposlano: 04.01.2015, 20:00   +38630234003   Ana Kos (mati)")},
        FilterCase{"NameInAnyLetterCase", BySearch("  aNA  kos "), 200, kAnaFirst,
                   QStringLiteral("Neodposlano: 04.01.2015, 20:00   +38630234003   Ana Kos (mati)")},
        // A pupil's name finds the messages to the pupil and to the parents.
        FilterCase{"PupilsNameFindsTheParentsToo", BySearch("Jan Kos"), 600, kJanFirst,
                   QStringLiteral("Neodposlano: 01.01.2015, 08:00   +38630234001   Jan Kos")},
        FilterCase{
            "EitherParentOfASharedNumber", BySearch("maja"), 200, kNovakFirst,
            QStringLiteral("Neodposlano: 15.01.2015, 08:00   +38630234005   Peter Novak (oče), Maja Novak (mati)")},
        FilterCase{
            "NumberAsWrittenNationally", BySearch("030 234 005"), 200, kNovakFirst,
            QStringLiteral("Neodposlano: 15.01.2015, 08:00   +38630234005   Peter Novak (oče), Maja Novak (mati)")},
        FilterCase{"NumberInInternationalForm", BySearch("+38630234001"), 200, kJanFirst,
                   QStringLiteral("Neodposlano: 01.01.2015, 08:00   +38630234001   Jan Kos")},
        FilterCase{"NumberNobodyHasAnyMore", BySearch("999999"), 200, kNobodysFirst,
                   QStringLiteral("Neodposlano: 08.01.2015, 08:00   +38630999999")},
        FilterCase{"NameNobodyHas", BySearch("Zofka"), 0, {}, {}},
        // Typed text never becomes part of the statement.
        FilterCase{"QuotesAndWildcardsAreText", BySearch("%' OR 1=1 --"), 0, {}, {}},
        FilterCase{"SearchWithStateAndPeriod",
                   {StateChoice::NotSent, QDate(2015, 3, 1), QDate(2015, 3, 31), QStringLiteral("jan")},
                   5,
                   QStringLiteral("Neodposlano: 29.03.2015, 20:00   +38630234001   Jan Kos"),
                   QStringLiteral("Neodposlano: 05.03.2015, 08:00   +38630234002   Marko Kos (oče)")}),
    CaseName());

// The file and the server must give the same lines, order and errors, so the same tests run on
// both.
INSTANTIATE_TEST_SUITE_P(Backends, SentMessagesTest, ::testing::Values(Backend::File, Backend::Server), BackendName());

} // namespace
