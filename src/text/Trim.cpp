/*
 * Both overloads share one template that walks inwards from each end and differ only in their test
 * for a removable character.
 */
#include "text/Trim.h"

namespace {

template <typename Text, typename IsBlank>
Text TrimEnds(const Text& text, IsBlank isBlank)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

} // namespace

QByteArray TrimControl(const QByteArray& bytes)
{
    // Unsigned, since bytes from 0x80 up are negative where char is signed and would be trimmed
    // too.
    return TrimEnds(bytes, [](char c) { return quint8(c) <= 0x20; });
}

QString TrimControl(const QString& text)
{
    return TrimEnds(text, [](QChar c) { return c.unicode() <= 0x20; });
}
