// The overview's lines written to CSV and read back as a spreadsheet would read them.
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "compose/SentSmsLog.h"
#include "reports/RecipientDirectory.h"
#include "reports/SentMessagesExport.h"
#include "reports/SentMessagesQuery.h"
#include "text/CsvError.h"
#include "text/CsvReader.h"
#include "CaseName.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// Exports logged messages to a CSV file in a temporary folder and compares the parsed rows with
// the expected fields. The base fixture fills the school with two families, and its Export method
// loads the recipient directory, writes the file and reads it back, so each check covers the
// writer and the reader together. Table cases log one message each; the other tests cover odd
// stored times, filtering with order, and a path that cannot be written. The row at index 0 is the
// header, so a table has one row more than the messages exported.
const QStringList kHeader{"Datum", "Čas", "Številka", "Prejemniki", "Stanje", "Besedilo", "Pošiljatelj"};

struct ExportCase {
    const char* name;
    SentRow message;
    // One field for each column, in the order of kHeader.
    QStringList expected;
    // Who sent it and to whom, as the sending run records it; none for older rows.
    std::optional<SentRecipientRecord> recorded = std::nullopt;
};

using CaseTable::PrintTo;

// Holds what both fixtures below share. They differ in their parameter type, a plain Backend or a
// Backend with a case, so each takes the backend from its own GetParam and passes it up.
class SentMessagesExportTestBase : public ::testing::Test {
protected:
    explicit SentMessagesExportTestBase(Backend backend) : db(backend)
    {
        // The Novak parents share a number; the Kos mother has one of her own.
        const qint64 classId = InsertClass(db, "5", "a", "Razrednik");
        // The number 234001 here is the one the log rows write as +38630234001 and the export
        // shows as 00386 30234001.
        StudentRow kos{"Jan", "Kos", classId, {1, 1, "234001"}};
        kos.mothersName = "Ana";
        kos.motherPhone.number = "234003";
        InsertStudent(db, kos);
        StudentRow novak{"Sara", "Novak", classId, {1, 1, "234004"}};
        novak.fathersName = "Peter";
        novak.fatherPhone.number = "234005";
        novak.mothersName = "Maja";
        novak.motherPhone.number = "234005";
        InsertStudent(db, novak);
    }

    // The directory is loaded anew on each call, and the same one serves both the selection and
    // the names in the file. A repeated call in one test writes to the same path, so the table
    // returned is the latest export.
    CsvTable Export(const SentMessagesFilter& filter = {})
    {
        const RecipientDirectory directory = RecipientDirectory::Load(db.Podatki());
        const QString path = folder.filePath("izvoz.csv");
        ExportSentMessages(db.Podatki(), SentMessagesSelection(filter, directory), directory, path);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // The mark is checked on the raw bytes, before the CSV reader gets to interpret them.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no BOM";
        return ReadCsv(bytes);
    }

    TempDatabase db;
    QTemporaryDir folder;
};

class SentMessagesExportTest : public SentMessagesExportTestBase, public ::testing::WithParamInterface<Backend> {
protected:
    SentMessagesExportTest() : SentMessagesExportTestBase(GetParam()) {}
};

class ExportCaseTest : public SentMessagesExportTestBase, public ::testing::WithParamInterface<std::tuple<Backend, ExportCase>> {
protected:
    ExportCaseTest() : SentMessagesExportTestBase(std::get<0>(GetParam())) {}
    const ExportCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(ExportCaseTest, ReadsBackAsWritten)
{
    const qint64 id = InsertSentMessage(db, Case().message);
    // The record is attached by row ID, so the message has to be inserted first. Without one, the
    // recipient comes from whoever has the number now and the sender column stays empty.
    if (Case().recorded) RecordSentRecipient(db.Podatki(), qint32(id), *Case().recorded);
    const CsvTable table = Export();
    EXPECT_EQ(table.encoding, CsvEncoding::Utf8WithBom);
    EXPECT_EQ(table.separator, u';');
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows[0], kHeader);
    EXPECT_EQ(table.rows[1], Case().expected);
}

// The 12 seconds do not appear in the export: the expected time is 07:45.
const QDateTime kSent(QDate(2005, 3, 15), QTime(7, 45, 12));

// Separators, line breaks and quotes inside a text must not split it into more fields or rows.
// States 0, 1 and 2 have words, while another such as 7 is shown by its number. A recorded name
// wins over the directory: +38630234005 belongs to the Novak parents, yet the recorded line names
// Vesna Kos. The test send records a sender but no name, so its recipient still comes from the
// directory.
INSTANTIATE_TEST_SUITE_P(
    Fields, ExportCaseTest,
    ::testing::Combine(BothBackends(), ::testing::Values(ExportCase{"SemicolonAndLineBreakInTheText",
                                 {"+38630234001", "Jutri; ob 8.00\nv telovadnici", 1, kSent},
                                 {"15.03.2005", "07:45", "00386 30234001", "Jan Kos", "Poslano",
                                  "Jutri; ob 8.00\nv telovadnici", ""}},
                      ExportCase{"QuotesAndSlovenianLetters",
                                 {"+38630234003", "Učenec \"Žan\" je bolan – čšž ČŠŽ", 2, kSent},
                                 {"15.03.2005", "07:45", "00386 30234003", "Ana Kos (mati)", "Neodposlano",
                                  "Učenec \"Žan\" je bolan – čšž ČŠŽ", ""}},
                      ExportCase{"BlanksAtBothEnds",
                                 {"+38630234001", "  presledki  ", 0, kSent},
                                 {"15.03.2005", "07:45", "00386 30234001", "Jan Kos", "Pošiljam", "  presledki  ", ""}},
                      ExportCase{"NumberSharedByTwoParents",
                                 {"+38630234005", "Roditeljski sestanek", 1, kSent},
                                 {"15.03.2005", "07:45", "00386 30234005", "Peter Novak (oče), Maja Novak (mati)",
                                  "Poslano", "Roditeljski sestanek", ""}},
                      ExportCase{"NumberNobodyHasAnyMore",
                                 {"+38630999999", "Staro", 1, kSent},
                                 {"15.03.2005", "07:45", "00386 30999999", "", "Poslano", "Staro", ""}},
                      ExportCase{"StateOnlyAGatewayKnows",
                                 {"+38630999999", "x", 7, kSent},
                                 {"15.03.2005", "07:45", "00386 30999999", "", "Stanje 7", "x", ""}},
                      ExportCase{"TimeNeverStored",
                                 {"+38630999999", "x", 1, QDateTime()},
                                 {"", "", "00386 30999999", "", "Poslano", "x", ""}},
                      // Named as they were at sending, whoever has the number today.
                      ExportCase{"RecordedMotherAndSender",
                                 {"+38630234005", "Govorilne ure", 1, kSent},
                                 {"15.03.2005", "07:45", "00386 30234005", "Vesna Kos (mati, otrok: Jan Kos)",
                                  "Poslano", "Govorilne ure", "bojan"},
                                 SentRecipientRecord{"bojan", 1, RecipientKind::Mother, "Vesna Kos", "Jan Kos"}},
                      ExportCase{"RecordedTestSendNamesItsSender",
                                 {"+38630234001", "Preizkus", 1, kSent},
                                 {"15.03.2005", "07:45", "00386 30234001", "Jan Kos", "Poslano", "Preizkus", "ana"},
                                 SentRecipientRecord{"ana", 0, std::nullopt, "", ""}})),
    BackendAndCaseName());

// The stored time as other programs may have left it: a day that does not exist
// has no date or time, and other forms of a real time are read as the staff wrote it.
TEST_P(SentMessagesExportTest, StoredTimesOfEveryFormGiveTheirDayAndTime)
{
    // 2024 is a leap year, so 29 February is kept and 30 February gives two empty fields, as does
    // month 13. A T between day and time or missing seconds are accepted, but an hour of one digit
    // is not, and then the day is left empty too. The year 0999 keeps its leading zero.
    const struct {
        const char* stored;
        const char* day;
        const char* time;
    } cases[] = {
        {"2024-12-31 07:05:09", "31.12.2024", "07:05"}, {"2024-02-30 07:30:00", "", ""},
        {"2024-02-29 23:59:59", "29.02.2024", "23:59"}, {"2024-12-31T07:05:09", "31.12.2024", "07:05"},
        {"2024-12-31 07:05", "31.12.2024", "07:05"},    {"2024-12-31 7:05:09", "", ""},
        {"0999-01-02 03:04:05", "02.01.0999", "03:04"}, {"2024-13-01 07:00:00", "", ""},
    };
    for (const auto& c : cases) {
        // Leaves one message per round, so the table is the header and the row under test.
        db.Exec("DELETE FROM SentSMS");
        // Written as raw SQL because a QDateTime cannot carry a day that does not exist or a
        // differently written time.
        db.Exec(QStringLiteral("INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) "
                               "VALUES ('+38630999999', 'x', 1, '%1')")
                    .arg(QString::fromLatin1(c.stored)));
        const CsvTable table = Export();
        ASSERT_EQ(table.rows.size(), 2) << c.stored;
        EXPECT_EQ(table.rows[1].mid(0, 2), (QStringList{c.day, c.time})) << c.stored;
    }
}

// Only what the filter lets through, in the overview's order, however many pieces
// the log is read in.
TEST_P(SentMessagesExportTest, WritesTheFilteredLinesInListOrder)
{
    // One transaction around all the inserts spares a commit for each of the 6000 rows.
    db.Exec("BEGIN");
    // Odd numbers go to Jan and even ones to the Novak parents; the state is i % 3, and each
    // message is one minute later than the one before.
    for (int i = 0; i < 6000; ++i)
        InsertSentMessage(db, {i % 2 ? "+38630234001" : "+38630234005", QStringLiteral("Sporočilo %1").arg(i), i % 3,
                               QDateTime(QDate(2010, 1, 1), QTime(8, 0)).addSecs(60 * i)});
    db.Exec("COMMIT");

    const CsvTable all = Export();
    ASSERT_EQ(all.rows.size(), 6001);
    // Message 5999 is the newest but has state 2, as 5999 = 3 * 1999 + 2. The first line is 5997,
    // the newest in state 0, so state counts before time. It was sent 5997 minutes, or 4 days 3 h
    // 57 min, after 1 January 08:00.
    EXPECT_EQ(all.rows[1],
              (QStringList{"05.01.2010", "11:57", "00386 30234001", "Jan Kos", "Pošiljam", "Sporočilo 5997", ""}));
    // The last line is the oldest message in state 2, which is number 2.
    EXPECT_EQ(all.rows[6000], (QStringList{"01.01.2010", "08:02", "00386 30234005",
                                           "Peter Novak (oče), Maja Novak (mati)", "Neodposlano", "Sporočilo 2", ""}));

    // State 2 and an odd number together mean i % 6 == 5: 5, 11 and so on up to 5999. That is 1000
    // messages, and 1001 rows with the header.
    const CsvTable janNotSent = Export({StateChoice::NotSent, {}, {}, "Jan"});
    ASSERT_EQ(janNotSent.rows.size(), 1001);
    EXPECT_EQ(janNotSent.rows[1],
              (QStringList{"05.01.2010", "11:59", "00386 30234001", "Jan Kos", "Neodposlano", "Sporočilo 5999", ""}));
}

TEST_P(SentMessagesExportTest, FolderThatCannotBeWrittenIsACsvErrorAndNoFile)
{
    InsertSentMessage(db, {});
    const RecipientDirectory directory = RecipientDirectory::Load(db.Podatki());
    // The folders ni/takega do not exist and opening a file does not create them, so the export
    // fails on its target path although there is a message to write.
    const QString path = folder.filePath("ni/takega/izvoz.csv");
    EXPECT_THROW(ExportSentMessages(db.Podatki(), SentMessagesSelection({}, directory), directory, path), CsvError);
    EXPECT_FALSE(QFile::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Backends, SentMessagesExportTest, BothBackends(), BackendName());

} // namespace
