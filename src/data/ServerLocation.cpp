#include "data/ServerLocation.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <libpq-fe.h>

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

namespace {

const QRegularExpression& UriPassword()
{
    static const QRegularExpression password(QStringLiteral("^(postgres(?:ql)?://[^:@/?]*):([^@/?]*)@"));
    return password;
}

const QRegularExpression& WordPassword()
{
    static const QRegularExpression password(QStringLiteral("(^|[?&\\s])password=([^&\\s]*)"));
    return password;
}

} // namespace

QString WithoutPassword(const QString& location)
{
    QString stripped = location.trimmed();
    stripped.replace(UriPassword(), QStringLiteral("\\1@"));
    stripped.replace(WordPassword(), QStringLiteral("\\1"));
    stripped.replace(QStringLiteral("?&"), QStringLiteral("?"));
    while (stripped.endsWith(u'?') || stripped.endsWith(u'&')) stripped.chop(1);
    return stripped.simplified();
}

QString PasswordIn(const QString& location)
{
    const QString trimmed = location.trimmed();
    if (const auto uri = UriPassword().match(trimmed); uri.hasMatch())
        return QUrl::fromPercentEncoding(uri.captured(2).toUtf8());
    if (const auto word = WordPassword().match(trimmed); word.hasMatch())
        return trimmed.startsWith(QLatin1String("postgres")) ? QUrl::fromPercentEncoding(word.captured(2).toUtf8())
                                                              : word.captured(2);
    return QString();
}

namespace {

QHash<QString, QString> Words(const QString& location)
{
    QHash<QString, QString> words;
    PQconninfoOption* options = PQconninfoParse(location.toUtf8().constData(), nullptr);
    if (!options) return words;
    for (PQconninfoOption* option = options; option->keyword; ++option)
        if (option->val) words.insert(QString::fromLatin1(option->keyword), QString::fromUtf8(option->val));
    PQconninfoFree(options);
    return words;
}

QString ServerName(const QHash<QString, QString>& words)
{
    QString host = words.value(QStringLiteral("host"), qEnvironmentVariable("PGHOST"));
    if (host.isEmpty() || host.startsWith(u'/')) host = QStringLiteral("localhost");
    const QString port = words.value(QStringLiteral("port"), qEnvironmentVariable("PGPORT"));
    return port.isEmpty() ? host : host + u':' + port;
}

QString DatabaseName(const QHash<QString, QString>& words)
{
    QString name = words.value(QStringLiteral("dbname"), qEnvironmentVariable("PGDATABASE"));
    if (name.isEmpty()) name = words.value(QStringLiteral("service"));
    return name;
}

} // namespace

QString ShownServerLocation(const QString& location)
{
    const QHash<QString, QString> words = Words(location);
    return QStringLiteral("»%1« na strežniku »%2«").arg(DatabaseName(words), ServerName(words));
}

QString ServerNameIn(const QString& location)
{
    return ServerName(Words(location));
}

QString SslModeIn(const QString& location)
{
    return Words(location).value(QStringLiteral("sslmode"), qEnvironmentVariable("PGSSLMODE"));
}

QString UserIn(const QString& location)
{
    QString user = Words(location).value(QStringLiteral("user"), qEnvironmentVariable("PGUSER"));
    if (user.isEmpty()) user = qEnvironmentVariable("USER");
    return user;
}
