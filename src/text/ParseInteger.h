#pragma once

#include <QString>
#include <optional>

// Text to a 32-bit signed integer, the way the phone number checks read a number:
// leading blanks, an optional sign, then decimal digits or a hexadecimal number
// introduced by "$", "x", "X", "0x" or "0X". Anything else, a trailing blank
// included, and a decimal value outside the 32-bit range give no value.
std::optional<qint32> ParseInteger(const QString& text);
