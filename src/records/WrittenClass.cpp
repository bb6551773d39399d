/*
 * Splits a written class into year and division and looks it up among the stored classes, so that
 * different spellings lead to the same key.
 */
#include "records/WrittenClass.h"

#include "data/Query.h"

#include <QRegularExpression>

std::optional<ClassName> ReadWrittenClass(const QString& text)
{
    // Digits, an optional dot with blanks around it, then letters to the end: " 7 . a " gives "7"
    // and "a", while "7" and "7.a1" give nothing.
    static const QRegularExpression written(QStringLiteral("^(\\d+)\\s*\\.?\\s*(\\p{L}+)$"));
    const QRegularExpressionMatch match = written.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    return ClassName{match.captured(1), match.captured(2)};
}

std::vector<KnownClass> ListKnownClasses(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT ID, Year, Division FROM Class ORDER BY ID"));
    query.Open();
    std::vector<KnownClass> classes;
    for (; !query.AtEnd(); query.Next())
        classes.push_back(
            {query.ReadInteger(QStringLiteral("ID")),
             {query.ReadText(QStringLiteral("Year")).trimmed(), query.ReadText(QStringLiteral("Division")).trimmed()}});
    return classes;
}

std::optional<qint32> MatchClass(const std::vector<KnownClass>& classes, const ClassName& name)
{
    for (const KnownClass& known : classes)
        if (known.name.year == name.year && known.name.division.compare(name.division, Qt::CaseInsensitive) == 0)
            return known.id;
    return std::nullopt;
}
