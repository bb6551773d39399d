/*
 * Checks the lists of countries and area codes and the way back from a position in a list to the
 * row's ID. The database tests run once for each backend, so order and lookup must agree on both.
 * Each lookup is compared with the list itself: position n must give the ID of the n-th listed
 * row, or a choice in a window would store the wrong code.
 */
#include "TempDatabase.h"

#include "data/ReferenceRows.h"
#include "records/PhoneCodes.h"

#include <gtest/gtest.h>

namespace {

QStringList Texts(const std::vector<CountryRow>& countries)
{
    QStringList texts;
    for (const CountryRow& country : countries) texts.append(CountryRowText(country));
    return texts;
}

class PhoneCodes : public ::testing::TestWithParam<Backend> {};

TEST_P(PhoneCodes, CountriesByNameWithTheirCodeExceptTheNoNumberRow)
{
    TempDatabase db(GetParam());
    const std::vector<CountryRow> countries = ListCountries(db.Podatki());
    EXPECT_EQ(Texts(countries), (QStringList{"Avstrija (43)", "Brez številke", "Hrvaška (385)", "Italija (39)",
                                             "Madžarska (36)", "Slovenija (386)"}));
    for (int position = 0; position < int(countries.size()); ++position)
        EXPECT_EQ(CountryIdAt(db.Podatki(), position), countries[position].id);
    // A position outside the list is drawn to its nearest end: -1 gives the first country and 99
    // the last.
    EXPECT_EQ(CountryIdAt(db.Podatki(), -1), countries.front().id);
    EXPECT_EQ(CountryIdAt(db.Podatki(), 99), countries.back().id);
}

// The row's ID decides, not its code: a country with an empty code still gets its brackets, as in
// "Nikjer ()".
TEST(PhoneCodeRows, RowTextShowsTheNameAloneOnlyForRowFive)
{
    EXPECT_EQ(CountryRowText({kNoNumberCountryId, "Brez številke", "000"}), "Brez številke");
    EXPECT_EQ(CountryRowText({1, "Slovenija", "386"}), "Slovenija (386)");
    EXPECT_EQ(CountryRowText({7, "Nikjer", ""}), "Nikjer ()");
}

TEST_P(PhoneCodes, AreaCodesOfOneCountryByDescriptionEachFoundAgain)
{
    TempDatabase db(GetParam());
    // Sorted by description, "01 Dunaj" comes before "0699" because 1 is less than 6 in the second
    // place. The count of 9 includes this added row.
    db.Exec("INSERT INTO AreaCodeTable (Country, AreaCode, AreaCodeDesc) VALUES (3, '1', '01 Dunaj')");
    const std::vector<AreaCodeRow> codes = ListAreaCodes(db.Podatki(), 3);
    ASSERT_EQ(codes.size(), 9u);
    EXPECT_EQ(codes.front().description, "01 Dunaj");
    EXPECT_EQ(codes.back().description, "0699");
    for (int position = 0; position < int(codes.size()); ++position)
        EXPECT_EQ(AreaCodeIdAt(db.Podatki(), 3, position), codes[position].id);
    EXPECT_EQ(AreaCodeIdAt(db.Podatki(), 3, -1), codes.front().id);
}

TEST_P(PhoneCodes, ACountryWithoutAreaCodesListsNoneAndFindsNoRow)
{
    TempDatabase db(GetParam());
    db.Exec("INSERT INTO Country (Name, CountryCode) VALUES ('Lihtenštajn', '423')");
    const qint32 bare = db.ScalarInteger("SELECT ID FROM Country WHERE Name = 'Lihtenštajn'");
    EXPECT_TRUE(ListAreaCodes(db.Podatki(), bare).empty());
    // With no rows there is no end to draw the position to, so the answer is 0; a country ID of 0
    // gives the same.
    EXPECT_EQ(AreaCodeIdAt(db.Podatki(), bare, -1), 0);
    EXPECT_EQ(AreaCodeIdAt(db.Podatki(), 0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, PhoneCodes, BothBackends(), BackendName());

} // namespace
