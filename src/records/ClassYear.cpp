/*
 * Checks a typed year and gives its stored form, both through YearValue, so a year without a
 * problem has a digit to store. IsClassYear is stricter and takes neither blanks nor leading
 * zeros.
 */
#include "records/ClassYear.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9;

std::optional<int> YearValue(const QString& typed)
{
    const QString digits = typed.trimmed();
    // Nine digits fit an int, so toInt cannot overflow.
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    // toInt alone would also take a sign, as in "+8".
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int value = digits.toInt();
    if (value < kFirstYear || value > kLastYear) return std::nullopt;
    return value;
}

} // namespace

QString ClassYearProblem(const QString& typed)
{
    if (YearValue(typed)) return QString();
    return QStringLiteral("Letnik mora biti celo število od %1 do %2, vpisano je »%3«.")
        .arg(kFirstYear)
        .arg(kLastYear)
        .arg(typed);
}

QString StoredClassYear(const QString& typed)
{
    const std::optional<int> value = YearValue(typed);
    return value ? QString::number(*value) : typed;
}

bool IsClassYear(const QString& stored)
{
    return stored.size() == 1 && stored.front() >= u'1' && stored.front() <= u'9';
}
