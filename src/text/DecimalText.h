#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <optional>

// A strict decimal integer: an optional "-" or "+" and at least one digit, nothing
// else (no blanks, no hexadecimal). The gateway's challenge, message IDs and
// account identifiers are read so on both sides of the wire.
std::optional<qint64> ParseDecimal(QByteArrayView text);
std::optional<qint64> ParseDecimal(QStringView text);

// The same, within the 32-bit signed range.
std::optional<qint32> ParseDecimal32(QByteArrayView text);
std::optional<qint32> ParseDecimal32(QStringView text);
