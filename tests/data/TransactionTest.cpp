#include "TempDatabase.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/Transaction.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class TransactionTest : public ::testing::TestWithParam<Backend> {
protected:
    void InsertTemplate(const QString& description)
    {
        Query query(db.Podatki());
        query.SetSql("INSERT INTO Sporocila (ShortDesc) VALUES (:OPIS)");
        query.BindText("OPIS", description);
        query.Execute();
    }
    qint64 Templates() { return db.ScalarInteger("SELECT COUNT(*) FROM Sporocila"); }

    TempDatabase db{GetParam()};
};

TEST_P(TransactionTest, CommittedWritesStayAndAnErrorPartWayChangesNothing)
{
    {
        Transaction transaction(db.Podatki());
        InsertTemplate("prva");
        InsertTemplate("druga");
        transaction.Commit();
    }
    EXPECT_EQ(Templates(), 2);

    try {
        Transaction transaction(db.Podatki());
        InsertTemplate("tretja");
        Query failing(db.Podatki());
        failing.SetSql("INSERT INTO ListBoxFeed (StudentID) VALUES (1), (1)");
        failing.Execute();
        transaction.Commit();
        FAIL() << "a second row for one student was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.IsConstraintViolation());
    }
    EXPECT_EQ(Templates(), 2);

    // The connection is usable again, outside any transaction.
    InsertTemplate("četrta");
    EXPECT_EQ(Templates(), 3);
    EXPECT_NO_THROW(Transaction(db.Podatki()).Commit());
}

// Writes of a queued transaction may wait to travel together (to a server, with the
// next read or the commit): whatever waits, a failure surfaces by the commit at the
// latest and leaves nothing, and what is read in between sees what went before.
TEST_P(TransactionTest, QueuedWriteThatFailsLeavesNothingOfItsTransaction)
{
    try {
        Transaction transaction(db.Podatki(), Transaction::Writes::Queued);
        InsertTemplate("prva");
        Query failing(db.Podatki());
        failing.SetSql("INSERT INTO ListBoxFeed (StudentID) VALUES (1), (1)");
        failing.Execute();
        InsertTemplate("druga");
        transaction.Commit();
        FAIL() << "a second row for one student was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.IsConstraintViolation());
    }
    EXPECT_EQ(Templates(), 0);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM ListBoxFeed"), 0);

    // The connection goes on, queued or not.
    {
        Transaction transaction(db.Podatki(), Transaction::Writes::Queued);
        InsertTemplate("tretja");
        transaction.Commit();
    }
    InsertTemplate("četrta");
    EXPECT_EQ(Templates(), 2);
}

TEST_P(TransactionTest, QueuedWritesAreSeenByWhatFollowsThemAndGoWithARollback)
{
    {
        Transaction transaction(db.Podatki(), Transaction::Writes::Queued);
        InsertTemplate("prva");
        InsertTemplate("druga");
        EXPECT_EQ(Templates(), 2);
        db.Exec("UPDATE Sporocila SET ShortDesc = 'ista'");
        EXPECT_EQ(db.Podatki().ChangedRows(), 2);
        // The rows that go with a log row name it as the key just inserted.
        db.Exec("INSERT INTO SentSMS (RecepientNumber, SMSText, State) VALUES ('+38631000001', 'Živijo', 0)");
        db.Exec("INSERT INTO TestSMS (ID) VALUES (last_insert_rowid())");
        db.Exec("INSERT INTO SentRecipient (SentID, SentBy) VALUES (last_insert_rowid(), 'tajnica')");
        const qint64 logged = db.Podatki().LastInsertId();
        transaction.Commit();
        EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS WHERE ID = " + QString::number(logged)), 1);
    }
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Sporocila WHERE ShortDesc = 'ista'"), 2);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS JOIN TestSMS ON TestSMS.ID = SentSMS.ID JOIN SentRecipient "
                               "ON SentRecipient.SentID = SentSMS.ID WHERE SentBy = 'tajnica'"),
              1);

    // Never committed: the writes that waited are never made.
    {
        Transaction transaction(db.Podatki(), Transaction::Writes::Queued);
        InsertTemplate("tretja");
    }
    EXPECT_EQ(Templates(), 2);
}

// Keys grow and are never given again, even after the row with the largest was
// deleted: a SentSMS ID the gateway knows must never name another message.
class KeyTest : public ::testing::TestWithParam<std::tuple<Backend, const char*>> {
protected:
    TempDatabase db{std::get<0>(GetParam())};
};

TEST_P(KeyTest, NewKeyIsTheLargestAndNeverOneGivenBefore)
{
    const QString table = std::get<1>(GetParam());
    const QString insert = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    const QString largest = QStringLiteral("SELECT MAX(ID) FROM %1").arg(table);
    db.Exec(insert);
    EXPECT_EQ(db.Podatki().LastInsertId(), db.ScalarInteger(largest));
    const qint64 deleted = db.Podatki().LastInsertId();
    db.Exec(QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(table).arg(deleted));
    db.Exec(insert);
    EXPECT_GT(db.Podatki().LastInsertId(), deleted);
    EXPECT_EQ(db.Podatki().LastInsertId(), db.ScalarInteger(largest));
}

INSTANTIATE_TEST_SUITE_P(Tables, KeyTest,
                         ::testing::Combine(::testing::Values(Backend::File, Backend::Server),
                                            ::testing::Values("Class", "Student", "Sporocila", "SentSMS")),
                         [](const ::testing::TestParamInfo<std::tuple<Backend, const char*>>& row) {
                             return std::string(std::get<0>(row.param) == Backend::File ? "File" : "Server")
                                    + std::get<1>(row.param);
                         });

INSTANTIATE_TEST_SUITE_P(Backends, TransactionTest, ::testing::Values(Backend::File, Backend::Server), BackendName());

} // namespace
