/*
 * Tells libpq connection strings apart from other locations, takes the password out of them, and
 * reads single settings from them. Removal works on the text itself, so the other settings keep
 * their spelling and a string that libpq can't parse still passes through. Reading goes through
 * libpq's own parser into a hash, and where a setting is absent most readers fall back to libpq's
 * environment variables. Nothing here opens a connection.
 */
#include "data/ServerLocation.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <libpq-fe.h>

namespace {

bool IsUri(const QString& location)
{
    return location.startsWith(QLatin1String("postgresql://")) || location.startsWith(QLatin1String("postgres://"));
}

const QSet<QString>& LibpqKeywords()
{
    // Built once, on the first call. PQconndefaults returns null when memory runs out; the set
    // then stays empty and only URIs count as server locations.
    static const QSet<QString> keywords = [] {
        QSet<QString> known;
        PQconninfoOption* defaults = PQconndefaults();
        for (PQconninfoOption* option = defaults; option && option->keyword; ++option)
            known.insert(QString::fromLatin1(option->keyword));
        PQconninfoFree(defaults);
        return known;
    }();
    return keywords;
}

} // namespace

bool IsServerLocation(const QString& location)
{
    const QString trimmed = location.trimmed();
    if (IsUri(trimmed)) return true;
    // Only a word of libpq's own first: a file may well have "=" in its name.
    static const QRegularExpression word(QStringLiteral("^([a-z_]+)\\s*=\\s*\\S"));
    // "host=db1 dbname=x" captures "host", a libpq keyword, so it is a server; "class=5.db"
    // captures "class", which is not one, so it isn't.
    const QRegularExpressionMatch first = word.match(trimmed);
    return first.hasMatch() && LibpqKeywords().contains(first.captured(1));
}

namespace {

// postgresql://USER:PASSWORD@… and …?password=… both go.
QString UriWithoutPassword(const QString& uri)
{
    static const QRegularExpression userPassword(QStringLiteral("^(postgres(?:ql)?://[^:@/?]*):[^@/?]*@"));
    QString stripped = uri;
    stripped.replace(userPassword, QStringLiteral("\\1@"));
    const qsizetype query = stripped.indexOf(u'?');
    if (query < 0) return stripped;
    QStringList kept;
    for (const QString& parameter : stripped.mid(query + 1).split(u'&', Qt::SkipEmptyParts))
        if (!parameter.startsWith(QLatin1String("password="))) kept << parameter;
    // The "?" goes too when no parameter is left.
    return stripped.left(query) + (kept.isEmpty() ? QString() : u'?' + kept.join(u'&'));
}

// Reads one word as libpq does: KEY, spaces, "=", spaces, then a value that is
// either in single quotes (with \' and \\ inside) or runs to the next space.
qsizetype WordEnd(const QString& words, qsizetype from, QString* key)
{
    qsizetype at = from;
    while (at < words.size() && !words.at(at).isSpace() && words.at(at) != u'=') ++at;
    *key = words.mid(from, at - from);
    while (at < words.size() && words.at(at).isSpace()) ++at;
    if (at < words.size() && words.at(at) == u'=') ++at;
    while (at < words.size() && words.at(at).isSpace()) ++at;
    const bool quoted = at < words.size() && words.at(at) == u'\'';
    if (quoted) ++at;
    while (at < words.size()) {
        const QChar letter = words.at(at);
        if (quoted ? letter == u'\'' : letter.isSpace()) break;
        // A backslash takes the next character with it, so \' does not end a quoted value. A
        // backslash at the very end steps one past the text, hence the clamp in the return.
        at += letter == u'\\' ? 2 : 1;
    }
    if (quoted && at < words.size()) ++at;
    return std::min(at, words.size());
}

QString WordsWithoutPassword(const QString& words)
{
    QStringList kept;
    qsizetype at = 0;
    while (at < words.size()) {
        if (words.at(at).isSpace()) {
            ++at;
            continue;
        }
        QString key;
        // Starts on a non-space, so WordEnd moves at least one character on and the loop ends.
        const qsizetype end = WordEnd(words, at, &key);
        if (key != QLatin1String("password")) kept << words.mid(at, end - at);
        at = end;
    }
    return kept.join(u' ');
}

QHash<QString, QString> Words(const QString& location)
{
    QHash<QString, QString> words;
    // Fills in only what the string itself sets; other values stay null and are skipped. A
    // malformed string gives null, and so an empty hash.
    PQconninfoOption* options = PQconninfoParse(location.toUtf8().constData(), nullptr);
    if (!options) return words;
    for (PQconninfoOption* option = options; option->keyword; ++option)
        if (option->val) words.insert(QString::fromLatin1(option->keyword), QString::fromUtf8(option->val));
    PQconninfoFree(options);
    return words;
}

} // namespace

QString WithoutPassword(const QString& location)
{
    const QString trimmed = location.trimmed();
    return IsUri(trimmed) ? UriWithoutPassword(trimmed) : WordsWithoutPassword(trimmed);
}

QString PasswordIn(const QString& location)
{
    // As libpq reads it: percent-decoded in a URI, unquoted in words.
    return Words(location.trimmed()).value(QStringLiteral("password"));
}

namespace {

QString ServerName(const QHash<QString, QString>& words)
{
    // The environment counts only when the key is absent: an explicit empty host becomes
    // "localhost", as does a socket directory such as "/tmp".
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
    // Both values go in at once, so a "%2" inside a database name is not replaced.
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
    // Reached when the user is empty as well as when it is unset; the result can still be empty.
    if (user.isEmpty()) user = qEnvironmentVariable("USER");
    return user;
}
