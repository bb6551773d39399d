/*
 * Checks which phone numbers may be sent an SMS and which Slovene sentence explains a refusal.
 * Each table row holds the codes, the area's name, the subscriber digits and the expected reason;
 * one test runs the row through CheckNumberPlan and QualifiesForSending, whose answers must agree.
 * A separate test checks how the codes and the digits are joined into the number to send to.
 */
#include "compose/PhoneNumberCheck.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

// The messages quote areaName, not areaCode, and the two may be written differently: code 20 of
// country 36 appears as 06 20.
struct NumberCase {
    const char* name;
    const char* countryCode;
    const char* areaCode;
    const char* areaName;
    const char* subscriber;
    const char* reason; // empty: the number qualifies
};

using CaseTable::PrintTo;

// Needs no database, so the row is the whole parameter and there is no backend to combine it with.
class NumberPlan : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberPlan, QualifiesByTheCountrysPlanOrSaysWhyNot)
{
    const NumberCase& c = GetParam();
    const NumberVerdict verdict = CheckNumberPlan({QString::fromUtf8(c.countryCode), QString::fromUtf8(c.areaCode),
                                                   QString::fromUtf8(c.areaName), QString::fromUtf8(c.subscriber)});
    // The sentence is compared whole, with its grammar: vpisana je 1, vpisani sta 2, vpisane so 3
    // or 4, and vpisanih je from 5 up. The length it names depends on the plan: one value, two as
    // in 6 ali 7, or a range such as od 4 do 10.
    EXPECT_EQ(verdict.Reason(), QString::fromUtf8(c.reason));
    // An empty reason marks a number that qualifies, so a row cannot expect a refusal without its
    // sentence.
    EXPECT_EQ(verdict.sendable, *c.reason == '\0');
    // The yes-or-no form gets the same four fields and must not drift from the verdict.
    EXPECT_EQ(QualifiesForSending({QString::fromUtf8(c.countryCode), QString::fromUtf8(c.areaCode),
                                   QString::fromUtf8(c.areaName), QString::fromUtf8(c.subscriber)}),
              *c.reason == '\0');
}

// Several rows fix which rule answers. 234567 with a trailing blank is seven characters long, yet
// the blank is reported, so characters are checked before the length. 234567 for 385 91 has an
// allowed length but is refused as not existing. Country 3a6 is handled like an unknown one, so
// 123456 fails there for its first digit; the same number passes for 386 with blanks around it, so
// those are ignored. The 30-digit row exceeds a 64-bit integer and is still counted correctly, and
// the emoji, two UTF-16 units, is quoted whole.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberPlan,
    ::testing::Values(
        // Slovenia's plan has subscriber parts from 000000 to 999999 after a mobile code.
        NumberCase{"SloveneFirstIsOne", "386", "41", "041", "123456", ""},
        NumberCase{"SloveneFirstIsZero", "386", "31", "031", "012345", ""},
        NumberCase{"SloveneLowest", "386", "40", "040", "000000", ""},
        NumberCase{"SloveneOneDigit", "386", "41", "041", "1", "Številka v omrežni skupini 041 ima 6 števk, vpisana je 1."},
        NumberCase{"SloveneTwoDigits", "386", "41", "041", "12",
                   "Številka v omrežni skupini 041 ima 6 števk, vpisani sta 2."},
        NumberCase{"SloveneThreeDigits", "386", "41", "041", "123",
                   "Številka v omrežni skupini 041 ima 6 števk, vpisane so 3."},
        NumberCase{"SloveneFourDigits", "386", "41", "041", "1234",
                   "Številka v omrežni skupini 041 ima 6 števk, vpisane so 4."},
        NumberCase{"SloveneNineDigits", "386", "41", "041", "123456789",
                   "Številka v omrežni skupini 041 ima 6 števk, vpisanih je 9."},
        // A number of Ljubljana's fixed network is valid, but takes no SMS.
        NumberCase{"SloveneFixedLine", "386", "1", "01", "2345678",
                   "Številka v omrežni skupini 01 ni mobilna, zato ne more prejemati sporočil SMS."},
        NumberCase{"CroatianSevenDigits", "385", "91", "091", "2345678", ""},
        // Six digits have the right length but stand for no number of the plan.
        NumberCase{"CroatianSixDigitsOutsideThePlan", "385", "91", "091", "234567",
                   "Številka v omrežni skupini 091 ne obstaja."},
        NumberCase{"CroatianFiveDigits", "385", "91", "091", "23456",
                   "Številka v omrežni skupini 091 ima 6 ali 7 števk, vpisanih je 5."},
        NumberCase{"AustrianEleven", "43", "664", "0664", "12345678901",
                   "Številka v omrežni skupini 0664 ima od 4 do 10 števk, vpisanih je 11."},
        NumberCase{"HungarianSixDigits", "36", "20", "06 20", "234567",
                   "Številka v omrežni skupini 06 20 ima 7 števk, vpisanih je 6."},
        NumberCase{"ItalianMobile", "39", "320", "320", "1234567", ""},
        // Where the plan cannot tell fixed lines from mobiles, both take SMS.
        NumberCase{"FixedLineOrMobile", "1", "201", "201", "5550123", ""},
        // A code the plans do not know keeps the six-digit rule.
        NumberCase{"UnknownCountrySixDigits", "999", "88", "088", "234567", ""},
        NumberCase{"UnknownCountryLowest", "999", "88", "088", "200000", ""},
        NumberCase{"UnknownCountryFirstIsOne", "999", "88", "088", "123456",
                   "Številka v omrežni skupini 088 se ne more začeti s števko 1."},
        NumberCase{"UnknownCountryFirstIsZero", "999", "88", "088", "012345",
                   "Številka v omrežni skupini 088 se ne more začeti s števko 0."},
        NumberCase{"UnknownCountrySevenDigits", "999", "88", "088", "2345678",
                   "Številka v omrežni skupini 088 ima 6 števk, vpisanih je 7."},
        NumberCase{"NoCountryCode", "", "", "Brez številke", "23456",
                   "Številka v omrežni skupini Brez številke ima 6 števk, vpisanih je 5."},
        NumberCase{"CountryCodeNotDigits", "3a6", "41", "041", "123456",
                   "Številka v omrežni skupini 041 se ne more začeti s števko 1."},
        NumberCase{"BlanksAroundTheCodes", " 386 ", " 41 ", "041", "123456", ""},
        // Only decimal digits stand in a number, whatever reads as one.
        NumberCase{"Hexadecimal", "386", "41", "041", "$30D40",
                   "Številka ima znak »$«, ki ga v telefonski številki ne more biti."},
        NumberCase{"PlusInFront", "386", "41", "041", "+23456",
                   "Številka ima znak »+«, ki ga v telefonski številki ne more biti."},
        NumberCase{"MinusInFront", "999", "88", "088", "-23456",
                   "Številka ima znak »-«, ki ga v telefonski številki ne more biti."},
        NumberCase{"TrailingBlank", "386", "41", "041", "234567 ",
                   "Številka ima presledek; vpišite jo brez presledkov."},
        NumberCase{"DigitOfAnotherScript", "386", "41", "041", "١٢٣٤٥٦",
                   "Številka ima znak »١«, ki ga v telefonski številki ne more biti."},
        NumberCase{"Emoji", "386", "41", "041", "12😀456",
                   "Številka ima znak »😀«, ki ga v telefonski številki ne more biti."},
        NumberCase{"Empty", "386", "41", "041", "", "Številka ni vpisana."},
        NumberCase{"LongerThanAnyPlan", "386", "41", "041", "123456789012345678901234567890",
                   "Številka v omrežni skupini 041 ima 6 števk, vpisanih je 30."}),
    CaseName());

TEST(RecipientNumber, RunsTheCodesAndTheNumberTogether)
{
    // The plus sign is added by the function, and country 999 is joined just like 386: 999, 88 and
    // 234567 give +99988234567.
    EXPECT_EQ(RecipientNumber("999", "88", "234567"), "+99988234567");
    EXPECT_EQ(RecipientNumber("386", "31", "234567"), "+38631234567");
}

} // namespace
