#pragma once

#include "records/StudentRecord.h"

#include <QString>
#include <vector>

class TPodatki;

// An area code with its country, as the sending run joins them into a number.
struct DialingCode {
    qint32 countryId = 0;
    QString countryCode;
    qint32 areaCodeId = 0;
    QString areaCode;
    QString areaName; // as people know it: "041"
};

std::vector<DialingCode> ListDialingCodes(TPodatki& podatki);

// A number read from a file: its country, area code and subscriber part when it
// fits the program's own rows and the sending run would send to it, else the
// reason in words for the user. The send flag is left to the caller.
struct WrittenPhone {
    PhoneEntry entry;
    QString problem;
    bool Fits() const { return problem.isEmpty(); }
};

// Reads a number in the forms people write ("041 123 456", "041/123-456",
// "+386 41 123 456", "00386 41 123456", "41123456"), Slovenian unless it says
// otherwise. An empty text is no number and fits nothing.
WrittenPhone ReadWrittenPhone(const QString& text, const std::vector<DialingCode>& codes);
