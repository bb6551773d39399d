#include "data/ServerLocation.h"

#include <QRegularExpression>

bool IsServerLocation(const QString& location)
{
    const QString trimmed = location.trimmed();
    if (trimmed.startsWith(QLatin1String("postgresql://")) || trimmed.startsWith(QLatin1String("postgres://")))
        return true;
    // Only libpq's own words: a file may well have "=" in its name.
    static const QRegularExpression words(
        QStringLiteral("^(service|host|hostaddr|port|dbname|user|sslmode|passfile)\\s*=\\S"));
    return words.match(trimmed).hasMatch();
}
