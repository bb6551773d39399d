#pragma once

#include <QString>

namespace i18n::phonenumbers {
class PhoneNumber;
}

// A number as a student's row stores it: the country's dialing code, the area
// code that follows it and the subscriber part typed by the staff. The area's
// name is the code as people know it ("041", "0664"), for the reasons given.
struct PhoneNumberParts {
    QString countryCode;
    QString areaCode;
    QString areaName;
    QString subscriber;
};

// What the numbering plan says of one number. A number that can be sent to has no
// reason; any other has one that follows "Številka" in a sentence ("v omrežni
// skupini 041 ima 6 števk, vpisanih je 5").
struct NumberVerdict {
    bool sendable = false;
    QString detail;
    // "Številka v omrežni skupini 041 ima 6 števk, vpisanih je 5.", empty when sendable.
    QString Reason() const;
};

// The one rule for a number that can be given to the gateway, by the staff's
// window, the import and the sending run alike. For a country that the numbering
// plans know, the whole number must be a valid number of that country of a kind
// that takes SMS (mobile, or fixed line or mobile where the plan cannot tell them
// apart); for another country the subscriber part must be six decimal digits, the
// first of them 2 to 9. Only decimal digits stand in a subscriber part.
NumberVerdict CheckNumberPlan(const PhoneNumberParts& number);
// The same rule for a number already parsed whole, whose country code and national
// number are number's parts: an import parses each number it reads once.
NumberVerdict CheckNumberPlan(const PhoneNumberParts& number, const i18n::phonenumbers::PhoneNumber& parsed);

// Whether the sending run hands a message for this number to the gateway.
bool QualifiesForSending(const PhoneNumberParts& number);

// "+" then the dialing code, the area code and the subscriber number, run together.
QString RecipientNumber(const QString& countryCode, const QString& areaCode, const QString& phoneNumber);
