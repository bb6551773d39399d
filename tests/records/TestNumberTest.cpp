/*
 * Checks how a typed phone number is turned into its international form or refused with a
 * Slovenian explanation. Each table row goes through ReadTestNumber with a database of each
 * backend, and the result's number, problem and Fits are compared together, since a refused number
 * has to come back empty.
 */
#include "TempDatabase.h"

#include "records/TestNumber.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

struct TypedCase {
    const char* name;
    const char* typed;
    const char* number;  // empty when refused
    const char* problem; // the start of the refusal
};

using CaseTable::PrintTo;

class TypedTestNumber : public ::testing::TestWithParam<std::tuple<Backend, TypedCase>> {
protected:
    TempDatabase db{std::get<0>(GetParam())};
    const TypedCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(TypedTestNumber, IsReadAsPeopleWriteItAndCheckedAsTheRunChecks)
{
    const TestNumber number = ReadTestNumber(db.Podatki(), QString::fromUtf8(Case().typed));
    EXPECT_EQ(number.recipientNumber, QString::fromUtf8(Case().number)) << number.problem.toStdString();
    const QString problem = QString::fromUtf8(Case().problem);
    // Only the start is compared, so an empty expected problem matches whatever comes back; the
    // Fits check below is what catches an unexpected refusal.
    EXPECT_EQ(number.problem.left(problem.size()), problem) << number.problem.toStdString();
    EXPECT_EQ(number.Fits(), *Case().problem == '\0');
}

// A national number loses its leading 0 and gains +386, so 041 234 567 becomes +38641234567; a
// leading 00 becomes +. Refusals quote the number as it was typed.
const TypedCase kTypedCases[] = {
    {"National", "041 234 567", "+38641234567", ""},
    {"NationalWithSlash", "041/234-567", "+38641234567", ""},
    {"International", "+386 41 234 567", "+38641234567", ""},
    {"InternationalWithZeros", "00385 91 234 5678", "+385912345678", ""},
    // Slovenia's plan has subscriber parts beginning with 0 or 1.
    {"SubscriberBeginsWithZero", "041 023 456", "+38641023456", ""},
    {"SubscriberBeginsWithOne", "041 123 456", "+38641123456", ""},
    {"TooLong", "041 234 5678", "",
     "številka »041 234 5678« v omrežni skupini 041 ima 6 števk, vpisanih je 7"},
    {"NotInThePlan", "+385 91 234 567", "", "številka »+385 91 234 567« v omrežni skupini 091 ne obstaja"},
    {"UnknownAreaCode", "+386 99 234 567", "", "omrežne skupine številke"},
    {"Empty", "  ", "", "ni številke"},
    {"Letters", "ena dva tri", "", "številka »ena dva tri« ima znak »e«"},
};

INSTANTIATE_TEST_SUITE_P(Typed, TypedTestNumber, ::testing::Combine(BothBackends(), ::testing::ValuesIn(kTypedCases)),
                         BackendAndCaseName());

} // namespace
