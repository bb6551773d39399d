/*
 * Checks typed connection values and joins them into a libpq URI; Uri validates nothing itself, so
 * Problem must come back empty first.
 */
#include "data/ServerAddress.h"

#include <QUrl>

namespace {

QString Encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString HostPart(const QString& host)
{
    // An IPv6 address keeps its colons inside brackets, as libpq reads it.
    if (host.contains(u':') && !host.startsWith(u'/')) return u'[' + host + u']';
    // A socket folder's slashes are encoded too: /tmp becomes %2Ftmp, which cannot be read as the
    // URI's path.
    return Encoded(host);
}

} // namespace

QString ServerAddress::Problem() const
{
    if (host.trimmed().isEmpty()) return QStringLiteral("Vpišite ime ali naslov strežnika.");
    if (!port.trimmed().isEmpty()) {
        bool number = false;
        const int value = port.trimmed().toInt(&number);
        if (!number || value < 1 || value > 65535)
            return QStringLiteral("Vrata strežnika so število od 1 do 65535 (običajno %1).").arg(kDefaultPort);
    }
    if (database.trimmed().isEmpty()) return QStringLiteral("Vpišite ime baze na strežniku.");
    return QString();
}

QString ServerAddress::Uri() const
{
    const QString shownPort = port.trimmed().isEmpty() ? QString::number(kDefaultPort) : port.trimmed();
    const QString userPart = user.trimmed().isEmpty() ? QString() : Encoded(user.trimmed()) + u'@';
    // One arg call fills all four places in a single pass, so the %2 in an encoded %2F is not
    // taken for a place.
    return QStringLiteral("postgresql://%1%2:%3/%4")
        .arg(userPart, HostPart(host.trimmed()), QString::number(shownPort.toInt()), Encoded(database.trimmed()));
}
