#include "records/PhoneCheck.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

using enum PhoneCheckResult;

struct NumberCase {
    const char* name;
    const char* number;
    PhoneCheckResult result;
    const char* reason;
};

using CaseTable::PrintTo;

class PhoneCheck : public ::testing::TestWithParam<NumberCase> {};

// Under Slovenia's 041: the live check is the sending run's rule, and an empty
// field is no number at all.
TEST_P(PhoneCheck, IsTheSendingRulesVerdictWithItsReason)
{
    const ::PhoneCheck check = CheckPhoneNumber({"386", "41", "041", QString::fromUtf8(GetParam().number)});
    EXPECT_EQ(check.result, GetParam().result);
    EXPECT_EQ(check.reason, QString::fromUtf8(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PhoneCheck,
    ::testing::Values(NumberCase{"SixDigits", "234567", Valid, ""}, NumberCase{"FirstIsOne", "123456", Valid, ""},
                      NumberCase{"FiveDigits", "23456", Invalid,
                                 "Številka v omrežni skupini 041 ima 6 števk, vpisanih je 5."},
                      // The student's own nine characters pass no more than anybody's.
                      NumberCase{"NineDigits", "123456789", Invalid,
                                 "Številka v omrežni skupini 041 ima 6 števk, vpisanih je 9."},
                      NumberCase{"Letter", "23456a", Invalid,
                                 "Številka ima znak »a«, ki ga v telefonski številki ne more biti."},
                      NumberCase{"Empty", "", NotANumber, ""}),
    CaseName());

} // namespace
