/*
 * Runs ParseInteger over a table of texts, each paired with the number it must give or with
 * std::nullopt where the text must be refused. Every row becomes a test of its own: GetParam hands
 * the row to the one test body, which converts the text and compares the results.
 */
#include "CaseName.h"

#include "text/ParseInteger.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    std::optional<qint32> expected;
};

class ParseIntegerCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntegerCases, ReadsAsTheNumberChecksExpect)
{
    const ParseCase& c = GetParam();
    // Comparing optionals keeps a refusal apart from zero, since std::nullopt differs from 0. The
    // cast from UTF-8 lets the full-width digits arrive as two characters.
    EXPECT_EQ(ParseInteger(QString::fromUtf8(c.text)), c.expected) << "text: '" << c.text << "'";
}

// Decimal text must fit qint32, but hexadecimal is read as a 32-bit pattern: $FFFFFFFF gives -1,
// while $100000000 needs a 33rd bit and is refused. The smallest value is written as a subtraction
// because 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerCases,
    ::testing::Values(
        ParseCase{"SixDigits", "234567", 234567}, ParseCase{"LeadingZero", "012345", 12345}, ParseCase{"Zero", "0", 0},
        ParseCase{"LeadingBlanks", "   42", 42}, ParseCase{"PlusSign", "+17", 17}, ParseCase{"MinusSign", "-17", -17},
        ParseCase{"BlankThenMinus", " -5", -5}, ParseCase{"BlankThenFiveDigits", " 23456", 23456},
        ParseCase{"PlusThenFiveDigits", "+23456", 23456}, ParseCase{"Largest", "2147483647", 2147483647},
        ParseCase{"Smallest", "-2147483648", qint32(-2147483647 - 1)},
        ParseCase{"OneAboveLargest", "2147483648", std::nullopt},
        ParseCase{"OneBelowSmallest", "-2147483649", std::nullopt},
        ParseCase{"TwentyDigits", "99999999999999999999", std::nullopt}, ParseCase{"DollarHex", "$1F", 31},
        ParseCase{"LowerXHex", "x1f", 31}, ParseCase{"UpperXHex", "X10", 16}, ParseCase{"ZeroXHex", "0x10", 16},
        ParseCase{"ZeroUpperXMixedCaseHex", "0XfF", 255}, ParseCase{"MinusDollarHex", "-$10", -16},
        ParseCase{"EightFsAreMinusOne", "$FFFFFFFF", -1}, ParseCase{"HexBeyond32Bits", "$100000000", std::nullopt},
        ParseCase{"DollarAlone", "$", std::nullopt}, ParseCase{"ZeroXAlone", "0x", std::nullopt},
        ParseCase{"DollarThenNoHexDigit", "$G", std::nullopt}, ParseCase{"Empty", "", std::nullopt},
        ParseCase{"OnlyBlanks", "   ", std::nullopt}, ParseCase{"PlusAlone", "+", std::nullopt},
        ParseCase{"MinusAlone", "-", std::nullopt}, ParseCase{"TrailingBlank", "42 ", std::nullopt},
        ParseCase{"LetterInside", "23a456", std::nullopt}, ParseCase{"BlankInside", "4 2", std::nullopt},
        ParseCase{"TwoMinusSigns", "--4", std::nullopt}, ParseCase{"LeadingTab", "\t42", std::nullopt},
        ParseCase{"FullWidthDigits", "１２", std::nullopt}, ParseCase{"DecimalPoint", "1.5", std::nullopt}),
    CaseName());

} // namespace
