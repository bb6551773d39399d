#pragma once

#include "CaseName.h"
#include <ostream>

// Numbers as a parent's are typed in the student window, written in a file and
// stored, each with what the one rule of the program says of it. The reference
// rows: Country 1 Slovenija (386), 2 Hrvaška (385), 3 Avstrija (43); AreaCodeTable
// 2 is "31", 3 "40", 4 "41", 13 Croatia's "91", 21 Austria's "664".
struct NumberPlanCase {
    const char* name;
    int countryId;
    int areaCodeId;
    const char* countryRow; // as the country list shows it
    const char* areaRow;    // as the area-code list shows it
    const char* subscriber;
    const char* written;   // as a file holds it
    const char* sentTo;    // the recipient number, or empty when refused
    const char* reason;    // the refused number's tooltip
    const char* fileProblem; // what the import says of the written number
};

using CaseTable::PrintTo;

inline const NumberPlanCase kNumberPlanCases[] = {
    {"SloveneMobile", 1, 4, "Slovenija (386)", "041", "123456", "041 123 456", "+38641123456", "", ""},
    {"SubscriberStartingWithZero", 1, 3, "Slovenija (386)", "040", "023456", "040 023 456", "+38640023456", "", ""},
    {"SubscriberStartingWithZeroOne", 1, 2, "Slovenija (386)", "031", "012345", "031 012 345", "+38631012345", "",
     ""},
    {"CroatianMobile", 2, 13, "Hrvaška (385)", "091", "1234567", "+385 91 123 4567", "+385911234567", "", ""},
    {"AustrianMobile", 3, 21, "Avstrija (43)", "0664", "1234567", "+43 664 1234567", "+436641234567", "", ""},
    {"OneDigitShort", 1, 4, "Slovenija (386)", "041", "12345", "041 12 345", "",
     "Številka v omrežni skupini 041 ima 6 števk, vpisanih je 5.",
     "številka »041 12 345« v omrežni skupini 041 ima 6 števk, vpisanih je 5"},
    {"OneDigitLong", 1, 4, "Slovenija (386)", "041", "1234567", "041 1234 567", "",
     "Številka v omrežni skupini 041 ima 6 števk, vpisanih je 7.",
     "številka »041 1234 567« v omrežni skupini 041 ima 6 števk, vpisanih je 7"},
    {"Letter", 1, 4, "Slovenija (386)", "041", "12a456", "041 12a 456", "",
     "Številka ima znak »a«, ki ga v telefonski številki ne more biti.",
     "številka »041 12a 456« ima znak »a«, ki ga v telefonski številki ne more biti"},
};
