/*
 * Fixes how text is cut at a separator character, above all when separators stand at the ends or
 * side by side. Empty pieces are kept, except that a separator at the very end adds none after it.
 */
#include "text/SplitBy.h"
#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct SplitCase {
    const char* name;
    QString text;
    TStrArray expected;
};

using CaseTable::PrintTo;

class SplitByCases : public ::testing::TestWithParam<SplitCase> {};

// Text that ends in a separator gives as many pieces as it has separators, other text one more. So
// "17  1" with two blanks gives three pieces, "17 1 " with two gives two, and empty text gives one
// empty piece.
TEST_P(SplitByCases, GivesThePiecesBetweenSeparators)
{
    EXPECT_EQ(SplitBy(GetParam().text, u' '), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitByCases,
    ::testing::Values(
        SplitCase{"IdAndState", QStringLiteral("17 1"), {QStringLiteral("17"), QStringLiteral("1")}},
        SplitCase{"TwoBlanksGiveAnEmptyPiece",
                  QStringLiteral("17  1"),
                  {QStringLiteral("17"), QString(), QStringLiteral("1")}},
        SplitCase{"BlankAtTheEndGivesNoPiece", QStringLiteral("17 1 "), {QStringLiteral("17"), QStringLiteral("1")}},
        SplitCase{"EmptyTextGivesOneEmptyPiece", QString(), {QString()}},
        SplitCase{"NoSeparator", QStringLiteral("END"), {QStringLiteral("END")}},
        SplitCase{"BlankFirst", QStringLiteral(" 17"), {QString(), QStringLiteral("17")}},
        SplitCase{"OnlyABlank", QStringLiteral(" "), {QString()}},
        SplitCase{"TwoBlanksOnly", QStringLiteral("  "), {QString(), QString()}},
        SplitCase{
            "MorePiecesThanTwo",
            QStringLiteral("ERROR unknown message 99"),
            {QStringLiteral("ERROR"), QStringLiteral("unknown"), QStringLiteral("message"), QStringLiteral("99")}},
        SplitCase{"LettersBeyondAscii", QStringLiteral("šola čaka"), {QStringLiteral("šola"), QStringLiteral("čaka")}}),
    CaseName());

// With a semicolon given, the blank in "a b" is ordinary text.
TEST(SplitBy, SplitsAtTheSeparatorGivenOnly)
{
    EXPECT_EQ(SplitBy(QStringLiteral("a b;c"), u';'), (TStrArray{QStringLiteral("a b"), QStringLiteral("c")}));
}

} // namespace
