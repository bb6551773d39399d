/*
 * Reads decimal integers by hand so that overflow and stray characters give nullopt, never a wrong
 * number. The text and 32-bit forms all go through the one byte parser.
 */
#include "text/DecimalText.h"

#include <limits>

std::optional<qint64> ParseDecimal(QByteArrayView text)
{
    qsizetype position = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+')) ++position;
    if (position == text.size()) return std::nullopt;
    // Accumulate toward the negative side, which holds one more value.
    qint64 value = 0;
    constexpr qint64 kLowest = std::numeric_limits<qint64>::min();
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Division rounds toward zero, which makes this bound exact. At -922337203685477580 a
        // further 8 passes and gives the lowest value, while a 9 moves the bound to
        // -922337203685477579 and is refused.
        if (value < (kLowest + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart, so negating it would overflow.
        if (value == kLowest) return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<qint64> ParseDecimal(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7f) return std::nullopt;
    return ParseDecimal(QByteArrayView(text.toLatin1()));
}

namespace {

std::optional<qint32> Narrow(std::optional<qint64> value)
{
    if (!value || *value < std::numeric_limits<qint32>::min() || *value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*value);
}

} // namespace

std::optional<qint32> ParseDecimal32(QByteArrayView text)
{
    return Narrow(ParseDecimal(text));
}

std::optional<qint32> ParseDecimal32(QStringView text)
{
    return Narrow(ParseDecimal(text));
}
