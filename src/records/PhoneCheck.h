#pragma once

#include "compose/PhoneNumberCheck.h"

#include <QString>

enum class PhoneCheckResult { Valid, Invalid, NotANumber };

// The check of a typed phone number that guides the user, by the sending run's
// own rule: an empty field holds no number at all; any other number is valid when
// the run would send to it, else invalid with the reason in a sentence.
struct PhoneCheck {
    PhoneCheckResult result = PhoneCheckResult::NotANumber;
    QString reason;
};

PhoneCheck CheckPhoneNumber(const PhoneNumberParts& number);
