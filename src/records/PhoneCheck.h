#pragma once

#include <QString>

enum class PhoneCheckResult { Valid, Invalid, NotANumber };

// The check of a typed phone number that guides the user: a text that does not
// read as a number is no number at all; a subscriber number of six characters is
// valid, and so is any number of nine characters where those pass (the student's
// own mobile). The sending run checks again, more strictly.
PhoneCheckResult CheckPhoneNumber(const QString& number, bool ninePass);
