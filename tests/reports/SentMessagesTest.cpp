// The sent messages overview's list and text lookup over the message log.
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/DatabaseError.h"
#include "reports/SentMessages.h"
#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct LineCase {
    const char* name;
    qint32 state;
    QDateTime whenSent;
    QString expected;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class SentMessageLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SentMessageLineTest, LabelDateTimeThreeBlanksAndNumber)
{
    EXPECT_EQ(SentMessageLine(GetParam().state, GetParam().whenSent.date(), GetParam().whenSent.time(), QStringLiteral("+38640123456")),
              GetParam().expected);
}

const QDateTime kFifthOfMarch(QDate(2004, 3, 5), QTime(14, 7, 59));

INSTANTIATE_TEST_SUITE_P(
    Lines, SentMessageLineTest,
    ::testing::Values(
        LineCase{"Sending", 0, kFifthOfMarch, QStringLiteral("Pošiljam: 05.03.2004, 14:07   +38640123456")},
        LineCase{"Sent", 1, kFifthOfMarch, QStringLiteral("Poslano: 05.03.2004, 14:07   +38640123456")},
        LineCase{"NotSent", 2, kFifthOfMarch, QStringLiteral("Neodposlano: 05.03.2004, 14:07   +38640123456")},
        LineCase{"OtherStateFromTheGateway", 7, kFifthOfMarch, QStringLiteral("Stanje 7: 05.03.2004, 14:07   +38640123456")},
        LineCase{"NegativeState", -3, kFifthOfMarch, QStringLiteral("Stanje -3: 05.03.2004, 14:07   +38640123456")},
        LineCase{"MidnightAndHoursPast12", 0, QDateTime(QDate(2005, 12, 31), QTime(23, 0)),
                 QStringLiteral("Pošiljam: 31.12.2005, 23:00   +38640123456")},
        LineCase{"EarlyMorning", 1, QDateTime(QDate(2005, 1, 1), QTime(0, 5)),
                 QStringLiteral("Poslano: 01.01.2005, 00:05   +38640123456")},
        LineCase{"NeverStored", 0, QDateTime(), QStringLiteral("Pošiljam:    +38640123456")}),
    CaseName());

class SentMessagesTest : public ::testing::Test {
protected:
    qint64 Insert(const QString& number, qint64 state, const QDateTime& whenSent, const QString& text = QStringLiteral("x"))
    {
        return InsertSentMessage(db, {number, text, state, whenSent});
    }

    TempDatabase db;
};

// Grouped by state, newest first within a group, equal times by number.
TEST_F(SentMessagesTest, ListIsByStateThenNewestFirstThenNumber)
{
    const QDateTime early(QDate(2004, 3, 5), QTime(8, 0));
    const QDateTime late(QDate(2004, 3, 6), QTime(9, 30));
    Insert(QStringLiteral("+38641000003"), 2, early);
    Insert(QStringLiteral("+38641000002"), 1, late);
    Insert(QStringLiteral("+38641000009"), 0, late);
    Insert(QStringLiteral("+38641000001"), 0, late);
    Insert(QStringLiteral("+38641000005"), 0, early);
    Insert(QStringLiteral("+38641000004"), 1, early);
    Insert(QStringLiteral("+38641000008"), 7, early);

    EXPECT_EQ(ListSentMessages(db.Podatki()), (QStringList{
                                                  QStringLiteral("Pošiljam: 06.03.2004, 09:30   +38641000001"),
                                                  QStringLiteral("Pošiljam: 06.03.2004, 09:30   +38641000009"),
                                                  QStringLiteral("Pošiljam: 05.03.2004, 08:00   +38641000005"),
                                                  QStringLiteral("Poslano: 06.03.2004, 09:30   +38641000002"),
                                                  QStringLiteral("Poslano: 05.03.2004, 08:00   +38641000004"),
                                                  QStringLiteral("Neodposlano: 05.03.2004, 08:00   +38641000003"),
                                                  QStringLiteral("Stanje 7: 05.03.2004, 08:00   +38641000008"),
                                              }));
}

TEST_F(SentMessagesTest, ChosenPositionGivesTheTextOfThatRowInListOrder)
{
    const QDateTime when(QDate(2004, 3, 5), QTime(8, 0));
    Insert(QStringLiteral("+38641000001"), 1, when, QStringLiteral("četrta"));
    Insert(QStringLiteral("+38641000002"), 0, when.addDays(1), QStringLiteral("prva"));
    Insert(QStringLiteral("+38641000003"), 0, when, QStringLiteral("tretja: šola odpade"));
    Insert(QStringLiteral("+38641000002"), 0, when, QStringLiteral("druga"));
    EXPECT_EQ(LoadSentTextAt(db.Podatki(), 0), QStringLiteral("prva"));
    EXPECT_EQ(LoadSentTextAt(db.Podatki(), 2), QStringLiteral("tretja: šola odpade"));
    EXPECT_EQ(LoadSentTextAt(db.Podatki(), 3), QStringLiteral("četrta"));
}

// Messages sent in the same minute, to the same number, keep one order: the row
// behind a line is always the same.
TEST_F(SentMessagesTest, EqualRowsKeepTheirInsertOrder)
{
    const QDateTime when(QDate(2004, 3, 5), QTime(8, 0));
    for (const char* text : {"A", "B", "C"}) Insert(QStringLiteral("+38641000001"), 0, when, QString::fromLatin1(text));
    EXPECT_EQ(LoadSentTextAt(db.Podatki(), 0), QStringLiteral("A"));
    EXPECT_EQ(LoadSentTextAt(db.Podatki(), 2), QStringLiteral("C"));
}

// The stored local time is shown as stored, seconds dropped; a time that is no
// time shows no date rather than a wrong one.
TEST_F(SentMessagesTest, StoredTimesAreShownAsStored)
{
    db.Exec(QStringLiteral("INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES "
                           "('+38641000001', 'a', 0, '2004-03-05 14:07:59'), ('+38641000002', 'b', 1, 'včeraj'), "
                           "('+38641000003', 'c', 2, NULL)"));
    EXPECT_EQ(ListSentMessages(db.Podatki()), (QStringList{QStringLiteral("Pošiljam: 05.03.2004, 14:07   +38641000001"),
                                                           QStringLiteral("Poslano:    +38641000002"),
                                                           QStringLiteral("Neodposlano:    +38641000003")}));
}

TEST_F(SentMessagesTest, EmptyLogGivesNoLinesAndNoText)
{
    EXPECT_TRUE(ListSentMessages(db.Podatki()).isEmpty());
    EXPECT_EQ(LoadSentTextAt(db.Podatki(), 0), QString());
}

TEST_F(SentMessagesTest, LogThatCannotBeReadIsADatabaseError)
{
    db.Exec(QStringLiteral("DROP TABLE SentSMS"));
    EXPECT_THROW(ListSentMessages(db.Podatki()), DatabaseError);
    EXPECT_THROW(LoadSentTextAt(db.Podatki(), 0), DatabaseError);
}

} // namespace
