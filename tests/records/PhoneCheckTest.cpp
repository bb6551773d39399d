/*
 * Runs a table of phone number texts through CheckPhoneNumber, each once with the flag for the
 * students' group and once without it. The table fixes three outcomes: valid, a number of the
 * wrong shape, and text that is no number. Length is counted in characters, signs and blanks
 * included, while the value is judged after conversion, so the two can disagree.
 */
#include "records/PhoneCheck.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

using enum PhoneCheckResult;

// The two results differ in the rows with nine characters: there the students' group passes and
// the parents' group does not.
struct NumberCase {
    const char* name;
    const char* number;
    PhoneCheckResult studentGroup;
    PhoneCheckResult parentGroup;
};

void PrintTo(const NumberCase& number, std::ostream* out)
{
    *out << number.name;
}

class PhoneCheck : public ::testing::TestWithParam<NumberCase> {};

// The second argument is true for the students' group, and nothing else changes between the two
// calls.
TEST_P(PhoneCheck, StudentsGroupAlsoPassesNineCharacters)
{
    const QString number = QString::fromLatin1(GetParam().number);
    EXPECT_EQ(CheckPhoneNumber(number, true), GetParam().studentGroup);
    EXPECT_EQ(CheckPhoneNumber(number, false), GetParam().parentGroup);
}

// "$30D40" is read as hexadecimal: 3 * 65536 + 3392 = 200000, in six characters, so it passes like
// "200000". A blank in front still converts, but one behind makes the text no number. "1234567890"
// fits in 32 signed bits and fails by its length; "9999999999" is above 2147483647 and does not
// convert.
INSTANTIATE_TEST_SUITE_P(Numbers, PhoneCheck,
                         ::testing::Values(NumberCase{"SixDigits", "234567", Valid, Valid},
                                           NumberCase{"Lowest", "200000", Valid, Valid},
                                           NumberCase{"FirstIsZero", "034567", Invalid, Invalid},
                                           NumberCase{"FirstIsOne", "123456", Invalid, Invalid},
                                           NumberCase{"FiveDigits", "23456", Invalid, Invalid},
                                           NumberCase{"SevenDigits", "2345678", Invalid, Invalid},
                                           // Six characters, but the sign leaves 23456, not above 100000.
                                           NumberCase{"PlusAndFiveDigits", "+23456", Invalid, Invalid},
                                           NumberCase{"BlankAndFiveDigits", " 23456", Invalid, Invalid},
                                           NumberCase{"Hexadecimal200000", "$30D40", Valid, Valid},
                                           NumberCase{"NineDigits", "123456789", Valid, Invalid},
                                           NumberCase{"NineCharactersWithSign", "-12345678", Valid, Invalid},
                                           NumberCase{"TenDigits", "1234567890", Invalid, Invalid},
                                           NumberCase{"Empty", "", NotANumber, NotANumber},
                                           NumberCase{"Letter", "23456a", NotANumber, NotANumber},
                                           NumberCase{"TrailingBlank", "234567 ", NotANumber, NotANumber},
                                           NumberCase{"NineBeyond32Bits", "999999999", Valid, Invalid},
                                           NumberCase{"TenBeyond32Bits", "9999999999", NotANumber, NotANumber}),
                         CaseName());

} // namespace
