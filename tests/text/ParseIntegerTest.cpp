#include "text/ParseInteger.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    std::optional<qint32> expected;
};

class ParseIntegerCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntegerCases, ReadsAsTheNumberChecksExpect)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseInteger(QString::fromUtf8(c.text)), c.expected) << "text: '" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerCases,
    ::testing::Values(
        ParseCase{"234567", 234567}, ParseCase{"012345", 12345}, ParseCase{"0", 0},
        ParseCase{"   42", 42}, ParseCase{"+17", 17}, ParseCase{"-17", -17}, ParseCase{" -5", -5},
        ParseCase{" 23456", 23456}, ParseCase{"+23456", 23456},
        ParseCase{"2147483647", 2147483647}, ParseCase{"-2147483648", qint32(-2147483647 - 1)},
        ParseCase{"2147483648", std::nullopt}, ParseCase{"-2147483649", std::nullopt},
        ParseCase{"99999999999999999999", std::nullopt},
        ParseCase{"$1F", 31}, ParseCase{"x1f", 31}, ParseCase{"X10", 16}, ParseCase{"0x10", 16},
        ParseCase{"0XfF", 255}, ParseCase{"-$10", -16}, ParseCase{"$FFFFFFFF", -1},
        ParseCase{"$100000000", std::nullopt}, ParseCase{"$", std::nullopt}, ParseCase{"0x", std::nullopt},
        ParseCase{"$G", std::nullopt},
        ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt}, ParseCase{"+", std::nullopt},
        ParseCase{"-", std::nullopt}, ParseCase{"42 ", std::nullopt}, ParseCase{"23a456", std::nullopt},
        ParseCase{"4 2", std::nullopt}, ParseCase{"--4", std::nullopt}, ParseCase{"\t42", std::nullopt},
        ParseCase{"１２", std::nullopt}, ParseCase{"1.5", std::nullopt}),
    [](const ::testing::TestParamInfo<ParseCase>& row) { return "case" + std::to_string(row.index); });

} // namespace
