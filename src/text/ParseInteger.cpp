/*
 * ParseInteger steps over the blanks and the sign, then passes the position to ReadHex or
 * ReadDecimal, which must use up the rest of the text or give nothing. Both add up in 64 bits and
 * stop at the first digit that leaves the range, so the running value itself cannot overflow.
 */
#include "text/ParseInteger.h"

#include <limits>

namespace {

int HexDigitValue(QChar c)
{
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at pos, or 0 when the number is decimal.
int HexPrefixLength(const QString& text, int pos)
{
    // Past the end a null character stands in, which matches no prefix.
    const QChar first = pos < text.size() ? text[pos] : QChar();
    if (first == u'$' || first == u'x' || first == u'X') return 1;
    if (first == u'0' && pos + 1 < text.size() && (text[pos + 1] == u'x' || text[pos + 1] == u'X')) return 2;
    return 0;
}

// Hexadecimal numbers are 32-bit patterns: $FFFFFFFF is -1, nine digits are too many.
std::optional<qint64> ReadHex(const QString& text, int pos)
{
    // A prefix with no digits after it, such as "$", is no number.
    if (pos >= text.size()) return std::nullopt;
    quint64 value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = HexDigitValue(text[pos]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + quint64(digit);
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return qint64(qint32(quint32(value)));
}

std::optional<qint64> ReadDecimal(const QString& text, int pos, bool negative)
{
    if (pos >= text.size()) return std::nullopt;
    // The negative range reaches one further: "-2147483648" is read, "2147483648" is not.
    const qint64 limit = negative ? qint64(std::numeric_limits<qint32>::max()) + 1
                                  : qint64(std::numeric_limits<qint32>::max());
    qint64 value = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit) return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<qint32> ParseInteger(const QString& text)
{
    int pos = 0;
    while (pos < text.size() && text[pos] == u' ') ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }

    const int prefix = HexPrefixLength(text, pos);
    if (prefix > 0) {
        const std::optional<qint64> pattern = ReadHex(text, pos + prefix);
        if (!pattern) return std::nullopt;
        // Negated in 64 bits, because the lowest pattern has no 32-bit opposite: "-$80000000"
        // becomes 2147483648 and wraps back to -2147483648, while "-$FFFFFFFF" gives 1.
        return qint32(negative ? -*pattern : *pattern);
    }
    const std::optional<qint64> magnitude = ReadDecimal(text, pos, negative);
    if (!magnitude) return std::nullopt;
    return qint32(negative ? -*magnitude : *magnitude);
}
