/*
 * Cuts one piece at a time off the front of a view and tests for the end only afterwards.
 */
#include "text/SplitBy.h"

TStrArray SplitBy(const QString& text, QChar separator)
{
    TStrArray pieces;
    QStringView rest(text);
    do {
        qsizetype end = rest.indexOf(separator);
        if (end < 0) end = rest.size();
        pieces.append(rest.left(end).toString());
        // The last piece has no separator to skip, hence the limit.
        rest = rest.mid(std::min(end + 1, rest.size()));
    } while (!rest.isEmpty());
    return pieces;
}
