/*
 * Checks which phone numbers may be sent to, and how country code, area code and number are joined
 * into the form that is dialled.
 */
#include "compose/PhoneNumberCheck.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* name;
    const char* number;
    bool qualifies;
};

class PhoneNumbers : public ::testing::TestWithParam<NumberCase> {};

// The value and the form both matter: six characters, all of them decimal digits, with 200000 as
// the lowest number accepted. Signed, blank-padded and hexadecimal cases are six characters long,
// so a check of length alone would let them through.
TEST_P(PhoneNumbers, QualifyOnlyAsSixDigitsFrom200000)
{
    EXPECT_EQ(QualifiesForSending(QString::fromLatin1(GetParam().number)), GetParam().qualifies);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PhoneNumbers,
    ::testing::Values(NumberCase{"Good", "234567", true}, NumberCase{"Highest", "999999", true},
                      NumberCase{"Lowest", "200000", true}, NumberCase{"FirstIsOne", "123456", false},
                      NumberCase{"FirstIsZero", "012345", false}, NumberCase{"FiveDigits", "23456", false},
                      NumberCase{"SevenDigits", "2345678", false}, NumberCase{"NotANumber", "23a456", false},
                      NumberCase{"PlusInFront", "+23456", false}, NumberCase{"BlankInFront", " 23456", false},
                      NumberCase{"MinusInFront", "-23456", false}, NumberCase{"TrailingBlank", "23456 ", false},
                      NumberCase{"Empty", "", false},
                      // Hexadecimal for 100001 and 0x2FFFFF: they read as
                      // numbers, but no phone can dial them.
                      NumberCase{"HexDollar", "$186A1", false}, NumberCase{"HexX", "x2FFFF", false}),
    CaseName());

// The codes are given without a plus sign or leading zero; a single plus goes in front and no
// separators go between the parts.
TEST(RecipientNumber, RunsTheCodesAndTheNumberTogether)
{
    EXPECT_EQ(RecipientNumber("999", "88", "234567"), "+99988234567");
    EXPECT_EQ(RecipientNumber("386", "31", "234567"), "+38631234567");
}

} // namespace
