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
