/*
 * Checks which row MoveToListPosition leaves an opened query on, and how the SLOVENIAN collation
 * orders names, on the file and the server backend alike. A test fills Sporocila through its own
 * TempDatabase, opens an ordered SELECT, moves or walks through it, and compares what the current
 * row reads. The fixture object is built anew for every test, so rows of one case do not reach
 * another.
 */
#include "TempDatabase.h"

#include "data/PositionLookup.h"
#include "data/Query.h"

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    // Counted from 0. Values below 0 and beyond the last row are valid input and are part of the
    // table.
    int position;
    const char* expectedName; // empty: the missing value of an empty result
};

// Combine gives the tuple: the backend first, for the database, then the position and its name.
class PositionLookupCases : public ::testing::TestWithParam<std::tuple<Backend, LookupCase>> {
protected:
    const LookupCase& Case() const { return std::get<1>(GetParam()); }
    TempDatabase db{std::get<0>(GetParam())};
};

// The order is Ahlin (1), kos (2), Kos (3), Zupan (4), so position 1 gives "kos" and 2 gives
// "Kos". Positions outside 0 to 3 stop at the nearest end: -1 reads Ahlin, while 4 and 50 read
// Zupan.
TEST_P(PositionLookupCases, FindsTheRowOfAListPosition)
{
    // Two rows share "Kos": the ID tiebreak keeps them in one order.
    for (const char* row : {"(3, 'Kos')", "(1, 'Ahlin')", "(2, 'kos')", "(4, 'Zupan')"})
        db.Exec(QStringLiteral("INSERT INTO Sporocila (ID, ShortDesc) VALUES %1").arg(row));
    Query query(db.Podatki());
    query.SetSql("SELECT * FROM Sporocila ORDER BY ShortDesc COLLATE SLOVENIAN, ID");
    query.Open();
    MoveToListPosition(query, Case().position);
    EXPECT_EQ(query.ReadText("ShortDesc"), Case().expectedName);
    // Even a position past the last row must leave the query on a row, not after the result.
    EXPECT_FALSE(query.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PositionLookupCases,
    ::testing::Combine(::testing::Values(Backend::File, Backend::Server),
                       ::testing::Values(LookupCase{-1, "Ahlin"}, LookupCase{0, "Ahlin"}, LookupCase{1, "kos"},
                                         LookupCase{2, "Kos"}, LookupCase{3, "Zupan"}, LookupCase{4, "Zupan"},
                                         LookupCase{50, "Zupan"})),
    [](const ::testing::TestParamInfo<std::tuple<Backend, LookupCase>>& row) {
        const int position = std::get<1>(row.param).position;
        // GoogleTest allows no minus sign in a test name, so -1 on the file becomes
        // FilePositionMinus1.
        return std::string(std::get<0>(row.param) == Backend::File ? "File" : "Server")
               + (position < 0 ? "PositionMinus" : "Position") + std::to_string(std::abs(position));
    });

class OnBothBackends : public ::testing::TestWithParam<Backend> {
protected:
    TempDatabase db{GetParam()};
};

// With no rows there is no nearest end to stop at: the query stays at its end for a negative, a
// zero and a positive position, and reading gives an empty text and 0 instead of an error.
TEST_P(OnBothBackends, EmptyResultReadsMissingValues)
{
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

// A comparison by bytes would put "cankar" after "Zupan", and the letters with a caron after both.
// Here c is followed by č, ć and d, s by š, and z by ž.
TEST_P(OnBothBackends, SortsDiacriticsAfterTheirBaseLetterIgnoringCase)
{
    for (const char* name : {"Žagar", "cankar", "Čuk", "Zupan", "Šinkovec", "Sever", "Dolenc", "Ćosić"})
        db.Exec(QStringLiteral("INSERT INTO Sporocila (ShortDesc) VALUES ('%1')").arg(QString::fromUtf8(name)));
    Query query(db.Podatki());
    query.SetSql("SELECT ShortDesc FROM Sporocila ORDER BY ShortDesc COLLATE SLOVENIAN, ID");
    query.Open();
    QStringList order;
    for (; !query.AtEnd(); query.Next()) order << query.ReadText("ShortDesc");
    EXPECT_EQ(order, QString::fromUtf8("cankar Čuk Ćosić Dolenc Sever Šinkovec Zupan Žagar").split(' '));
}

// Names that differ only in letter case are equal to the order, so their IDs,
// given here in the opposite order, decide; the server orders as the file does.
TEST_P(OnBothBackends, NamesEqualButForLetterCaseAreOrderedByID)
{
    for (const char* row : {"(9, 'ana')", "(8, 'Ana')", "(7, 'ANA')", "(6, 'Ajda')", "(5, 'anica')", "(4, 'Čeh')",
                            "(3, 'čeh')", "(2, 'Ćirić')", "(1, 'Bor')"})
        db.Exec(QStringLiteral("INSERT INTO Sporocila (ID, ShortDesc) VALUES %1").arg(QString::fromUtf8(row)));
    Query query(db.Podatki());
    query.SetSql("SELECT ID, ShortDesc FROM Sporocila ORDER BY ShortDesc COLLATE SLOVENIAN, ID");
    query.Open();
    QStringList order;
    // Name and ID are joined, as in "ANA:7", because the names alone would not show that the ID
    // decided between equal ones.
    for (; !query.AtEnd(); query.Next()) order << query.ReadText("ShortDesc") + u':' + query.ReadText("ID");
    EXPECT_EQ(order, QString::fromUtf8("Ajda:6 ANA:7 Ana:8 ana:9 anica:5 Bor:1 čeh:3 Čeh:4 Ćirić:2").split(' '));
}

INSTANTIATE_TEST_SUITE_P(Backends, OnBothBackends, ::testing::Values(Backend::File, Backend::Server), BackendName());

} // namespace
