// The mark of a test send in a file made before marks existed.
#include "OlderSchema.h"
#include "SchoolRows.h"
#include "TempDatabase.h"
#include "WithoutWriteAccess.h"

#include "data/DataModuleUnit.h"
#include "reports/RecipientDirectory.h"
#include "reports/SentMessagesExport.h"
#include "reports/SentMessagesQuery.h"

#include <gtest/gtest.h>

namespace {

// One logged message, marked as a test, in a file whose marks table is then
// dropped and whose version is set back, as in a file of an older program.
class OlderFileTest : public ::testing::Test {
protected:
    // Two messages are logged and only the first gets a row in TestSMS, so a reader that knows
    // marks must give true, false. The rows go in while the file still has its current layout; the
    // rest of the method takes the layout back.
    void SetUp() override
    {
        testId = InsertSentMessage(db, {});
        db.Exec(QStringLiteral("INSERT INTO TestSMS (ID) VALUES (%1)").arg(testId));
        InsertSentMessage(db, {.number = "+38640654321"});
        // The steps above 4 are undone by the helper's statements and what remains by hand. The
        // version number is lowered too, since the number and the tables have to agree for the
        // file to pass as an old one.
        for (const QString& statement : UndoingStepsAbove(4)) db.Exec(statement);
        db.Exec("DROP TABLE TestSMS");
        db.Exec("ALTER TABLE SentSMS DROP COLUMN CertainlyNotOut");
        db.Exec("ALTER TABLE SentSMS DROP COLUMN ResentAs");
        db.Exec("PRAGMA user_version = 2");
    }

    // The marks come in the order of the listing, so comparing the whole vector checks the number
    // of messages as well as each mark.
    static std::vector<bool> TestMarks(TPodatki& podatki)
    {
        std::vector<bool> marks;
        const RecipientDirectory directory = RecipientDirectory::Load(podatki);
        for (const SentMessageRow& row : ReadSentMessages(podatki, SentMessagesSelection({}, directory), 0, 10))
            marks.push_back(row.test);
        return marks;
    }

    TempDatabase db;
    qint64 testId = 0;
};

TEST_F(OlderFileTest, OpeningForWritingAddsTheMarksTable)
{
    TPodatki reopened(db.Path());
    ASSERT_TRUE(reopened.IsOpen()) << reopened.OpenError().toStdString();
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM sqlite_master WHERE name = 'TestSMS'"), 1);
    // Dropping the table took the mark with it, so it is set again through the first connection;
    // the message itself kept its ID.
    db.Exec(QStringLiteral("INSERT INTO TestSMS (ID) VALUES (%1)").arg(testId));
    EXPECT_EQ(TestMarks(reopened), (std::vector<bool>{true, false}));
    const QList<QStringList> exported =
        SentMessagesTable(reopened, SentMessagesSelection({}, RecipientDirectory::Load(reopened)),
                          RecipientDirectory::Load(reopened));
    // A heading row and two messages make three rows, so the messages are at 1 and 2.
    ASSERT_EQ(exported.size(), 3);
    EXPECT_EQ(exported.at(1).at(3), "preizkusno");
    EXPECT_EQ(exported.at(2).at(3), "");
}

TEST_F(OlderFileTest, ReadOnlyFileOpensAndListsItsMessagesWithoutMarks)
{
    // Declared before the connection, so the file is already read-only when it is opened and the
    // connection is closed first at the end.
    WithoutWriteAccess readOnly(db.Path());
    TPodatki reopened(db.Path());
    ASSERT_TRUE(reopened.IsOpen()) << reopened.OpenError().toStdString();
    EXPECT_EQ(TestMarks(reopened), (std::vector<bool>{false, false}));
}

} // namespace
