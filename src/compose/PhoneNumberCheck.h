#pragma once

#include <QString>

// The shape of a subscriber number: six characters that read as a number above
// 100000 and do not begin with 0 or 1. Also a sign, a blank or "$" may stand in it.
bool HasSubscriberShape(const QString& phoneNumber);

// A subscriber number the gateway can be given: six characters that read as a
// number above 100000 and do not begin with 0 or 1. Only decimal digits are taken,
// so a number such as "$186A1" (hexadecimal for 100001) is never dialled.
bool QualifiesForSending(const QString& phoneNumber);

// "+" then the dialing code, the area code and the subscriber number, run together.
QString RecipientNumber(const QString& countryCode, const QString& areaCode, const QString& phoneNumber);
