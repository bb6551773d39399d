#include "gateway/GatewaySettings.h"

#include "text/DecimalText.h"
#include "gateway/GatewayError.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

namespace {

constexpr auto kGroup = "gateway";
constexpr auto kAddressKey = "GatewayAddress";
constexpr auto kPortKey = "GatewayPort";
constexpr auto kAccountKey = "AccountIdentifier";
constexpr auto kHandshakeKey = "HandshakeKey";
constexpr quint16 kDefaultPort = 30000;

QString ShownPath(const QString& iniPath)
{
    return QDir::toNativeSeparators(iniPath);
}

GatewayError MissingSetting(const QString& iniPath, const char* key)
{
    return GatewayError(QStringLiteral("V datoteki »%1« manjka nastavitev %2 (razdelek [gateway]).")
                            .arg(ShownPath(iniPath), QLatin1String(key)));
}

// The value itself is never quoted: one of the settings is a secret.
GatewayError MalformedSetting(const QString& iniPath, const char* key, const QString& expected)
{
    return GatewayError(QStringLiteral("V datoteki »%1« nastavitev %2 ni veljavna: pričakujem %3.")
                            .arg(ShownPath(iniPath), QLatin1String(key), expected));
}

// An unquoted value with commas reads as a list; it was one text in the file.
QString ReadText(const QSettings& ini, const char* key)
{
    const QVariant value = ini.value(QLatin1String(key));
    if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString RequiredText(const QSettings& ini, const QString& iniPath, const char* key)
{
    const QString text = ReadText(ini, key).trimmed();
    if (text.isEmpty()) throw MissingSetting(iniPath, key);
    return text;
}

quint16 ReadPort(const QSettings& ini, const QString& iniPath)
{
    if (!ini.contains(QLatin1String(kPortKey))) return kDefaultPort;
    const auto port = ParseDecimal(QStringView(ReadText(ini, kPortKey).trimmed()));
    if (!port || *port < 1 || *port > 65535)
        throw MalformedSetting(iniPath, kPortKey, QStringLiteral("številko vrat od 1 do 65535"));
    return quint16(*port);
}

qint32 ReadAccount(const QSettings& ini, const QString& iniPath)
{
    const auto account = ParseDecimal32(QStringView(RequiredText(ini, iniPath, kAccountKey)));
    if (!account) throw MalformedSetting(iniPath, kAccountKey, QStringLiteral("celo število"));
    return *account;
}

void CheckReadable(const QString& iniPath)
{
    QFile file(iniPath);
    if (!file.exists())
        throw GatewayError(QStringLiteral("Datoteka z nastavitvami strežnika »%1« ne obstaja.").arg(ShownPath(iniPath)));
    if (!file.open(QIODevice::ReadOnly))
        throw GatewayError(QStringLiteral("Datoteke z nastavitvami strežnika »%1« ni mogoče prebrati: %2")
                               .arg(ShownPath(iniPath), file.errorString()));
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

GatewayError NotWritten(const QString& iniPath)
{
    return GatewayError(QStringLiteral("Datoteke z nastavitvami strežnika »%1« ni mogoče zapisati.").arg(ShownPath(iniPath)));
}

// The file is owner-only before the key is written into it: a new one, and also
// an old one that others may read (rewriting it keeps its permissions).
void CreateOwnerOnly(const QString& iniPath)
{
    QFile file(iniPath);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw NotWritten(iniPath);
        file.close();
    }
    if (!QFile::setPermissions(iniPath, kOwnerOnly)) throw NotWritten(iniPath);
}

} // namespace

GatewaySettings GatewaySettings::Load(const QString& iniPath)
{
    CheckReadable(iniPath);
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw GatewayError(QStringLiteral("Datoteka z nastavitvami strežnika »%1« ni pravilno zapisana.").arg(ShownPath(iniPath)));
    ini.beginGroup(QLatin1String(kGroup));
    GatewaySettings settings;
    settings.gatewayAddress = RequiredText(ini, iniPath, kAddressKey);
    settings.gatewayPort = ReadPort(ini, iniPath);
    settings.accountIdentifier = ReadAccount(ini, iniPath);
    settings.handshakeKey = ReadText(ini, kHandshakeKey);
    if (settings.handshakeKey.isEmpty()) throw MissingSetting(iniPath, kHandshakeKey);
    return settings;
}

void GatewaySettings::Save(const QString& iniPath) const
{
    CreateOwnerOnly(iniPath);
    {
        QSettings ini(iniPath, QSettings::IniFormat);
        ini.beginGroup(QLatin1String(kGroup));
        ini.setValue(QLatin1String(kAddressKey), gatewayAddress);
        ini.setValue(QLatin1String(kPortKey), int(gatewayPort));
        ini.setValue(QLatin1String(kAccountKey), accountIdentifier);
        ini.setValue(QLatin1String(kHandshakeKey), handshakeKey);
        ini.endGroup();
        ini.sync();
        if (ini.status() != QSettings::NoError) throw NotWritten(iniPath);
    }
    // The file may have been replaced on writing; its permissions are set again.
    if (!QFile::setPermissions(iniPath, kOwnerOnly)) throw NotWritten(iniPath);
}
