/*
 * Checks how an opened query is moved to a list position, and the Slovenian collation that such
 * lists are sorted by. Each test fills or leaves empty a temporary database of its own, opens a
 * sorted query and reads the row it then stands on. Positions outside the list must end on its
 * first or last row, while an empty result stays at its end and reads as missing values.
 */
#include "TempDatabase.h"

#include "data/PositionLookup.h"
#include "data/Query.h"

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    int position;
    const char* expectedName; // empty: the missing value of an empty result
};

class PositionLookupCases : public ::testing::TestWithParam<LookupCase> {
protected:
    TempDatabase db;
};

TEST_P(PositionLookupCases, FindsTheRowOfAListPosition)
{
    // Two rows share "Kos": the ID tiebreak keeps them in one order.
    for (const char* row : {"(3, 'Kos')", "(1, 'Ahlin')", "(2, 'kos')", "(4, 'Zupan')"})
        db.Exec(QStringLiteral("INSERT INTO Sporocila (ID, ShortDesc) VALUES %1").arg(row));
    Query query(db.Podatki());
    // The collation takes "kos" and "Kos" as equal, so the ID decides: position 1 is "kos" (ID 2)
    // and position 2 is "Kos" (ID 3), although ID 3 was inserted first.
    query.SetSql("SELECT * FROM Sporocila ORDER BY ShortDesc COLLATE SLOVENIAN, ID");
    query.Open();
    MoveToListPosition(query, GetParam().position);
    EXPECT_EQ(query.ReadText("ShortDesc"), GetParam().expectedName);
    EXPECT_FALSE(query.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(Positions, PositionLookupCases,
                         ::testing::Values(LookupCase{-1, "Ahlin"}, LookupCase{0, "Ahlin"}, LookupCase{1, "kos"},
                                           LookupCase{2, "Kos"}, LookupCase{3, "Zupan"}, LookupCase{4, "Zupan"},
                                           LookupCase{50, "Zupan"}),
                         [](const ::testing::TestParamInfo<LookupCase>& row) {
                             const int position = row.param.position;
                             // GoogleTest allows no minus sign in a test name, and dropping it
                             // would give -1 and 1 the same name.
                             return (position < 0 ? "PositionMinus" : "Position") + std::to_string(std::abs(position));
                         });

TEST(PositionLookup, EmptyResultReadsMissingValues)
{
    TempDatabase db;
    Query query(db.Podatki());
    query.SetSql("SELECT * FROM Sporocila ORDER BY ShortDesc, ID");
    query.Open();
    for (int position : {-1, 0, 3}) {
        MoveToListPosition(query, position);
        EXPECT_TRUE(query.AtEnd());
        EXPECT_EQ(query.ReadText("ShortDesc"), QString());
        EXPECT_EQ(query.ReadInteger("ID"), 0);
    }
}

TEST(SlovenianOrder, SortsDiacriticsAfterTheirBaseLetterIgnoringCase)
{
    TempDatabase db;
    for (const char* name : {"Žagar", "cankar", "Čuk", "Zupan", "Šinkovec", "Sever", "Dolenc", "Ćosić"})
        db.Exec(QStringLiteral("INSERT INTO Sporocila (ShortDesc) VALUES ('%1')").arg(QString::fromUtf8(name)));
    Query query(db.Podatki());
    query.SetSql("SELECT ShortDesc FROM Sporocila ORDER BY ShortDesc COLLATE SLOVENIAN, ID");
    query.Open();
    QStringList order;
    for (; !query.AtEnd(); query.Next()) order << query.ReadText("ShortDesc");
    // Čuk before Ćosić shows that Č and Ć are letters of their own: by base letters alone, "co"
    // would come before "cu".
    EXPECT_EQ(order, QString::fromUtf8("cankar Čuk Ćosić Dolenc Sever Šinkovec Zupan Žagar").split(' '));
}

} // namespace
