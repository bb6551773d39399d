/*
 * Loads, checks and saves the gateway's connection settings, kept in one section of an ini file.
 * Load and ReadForEditing both read through ReadIni, but only Load insists on the file and on
 * valid values; FromText puts typed text through the same number parsers. Save first makes the
 * file owner-only and then replaces its content. Failures leave as GatewayError with a Slovenian
 * text that names the file, the window's field or both. The one state kept between calls is the
 * set of paths already warned about, guarded by a mutex.
 */
#include "gateway/GatewaySettings.h"

#include "gateway/GatewayError.h"
#include "gateway/GatewayNotifier.h"
#include "text/DecimalText.h"
#include "text/FileProblem.h"
#include "text/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSaveFile>

namespace {

const QString kGroup = QStringLiteral("gateway");
constexpr auto kAddressKey = "GatewayAddress";
constexpr auto kPortKey = "GatewayPort";
constexpr auto kAccountKey = "AccountIdentifier";
constexpr auto kHandshakeKey = "HandshakeKey";
constexpr quint16 kDefaultPort = 30000;
// Mode 0600 on Unix, the same as the chmod command in the warning below gives.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

QString ShownPath(const QString& iniPath)
{
    // For display only: on Windows the slashes become backslashes, while files are opened by the
    // path as given.
    return QDir::toNativeSeparators(iniPath);
}

// The settings window's field that writes each line of the file: staff mend a
// setting there, and the line's name is for whoever edits the file by hand.
QString FieldOf(const char* key)
{
    struct Line {
        const char* key;
        const char* field;
    };
    static constexpr Line kLines[] = {{kAddressKey, "Naslov strežnika"},
                                      {kPortKey, "Vrata"},
                                      {kAccountKey, "Identifikator računa"},
                                      {kHandshakeKey, "Ključ"}};
    // The captions are decoded as UTF-8 because some hold letters outside ASCII, such as "Ključ".
    // A new setting needs a row here, or its messages show the key instead of a caption.
    for (const Line& line : kLines)
        if (qstrcmp(line.key, key) == 0) return QString::fromUtf8(line.field);
    return QString::fromLatin1(key);
}

GatewayError MissingSetting(const QString& iniPath, const char* key)
{
    // All three values go into one arg call, which fills the places in a single pass. Chained
    // calls would replace a "%2" that happened to stand in the path.
    return GatewayError(QStringLiteral("V datoteki »%1« manjka nastavitev %2 (razdelek [gateway]). Vnesite jo v meniju "
                                       "Nastavitve → Nastavitve povezave s strežnikom, v polje »%3«.")
                            .arg(ShownPath(iniPath), QLatin1String(key), FieldOf(key)));
}

// The value itself is never quoted: one of the settings is a secret.
GatewayError MalformedSetting(const QString& iniPath, const char* key, const QString& expected)
{
    return GatewayError(QStringLiteral("V datoteki »%1« nastavitev %2 ni veljavna: pričakujem %3. Popravite jo v "
                                       "meniju Nastavitve → Nastavitve povezave s strežnikom, v polju »%4«.")
                            .arg(ShownPath(iniPath), QLatin1String(key), expected, FieldOf(key)));
}

GatewayError NotWritten(const QString& iniPath)
{
    return GatewayError(
        QStringLiteral("Datoteke z nastavitvami strežnika »%1« ni mogoče zapisati.").arg(ShownPath(iniPath)));
}

QString ReadText(const IniText& ini, const char* key)
{
    // A missing line and a line with an empty value both come out as an empty string; ReadPort,
    // which must tell them apart, asks the ini text directly.
    return ini.Value(kGroup, QLatin1String(key)).value_or(QString());
}

QString RequiredText(const IniText& ini, const QString& iniPath, const char* key)
{
    const QString text = ReadText(ini, key);
    if (text.isEmpty()) throw MissingSetting(iniPath, key);
    return text;
}

// Both texts finish the phrase "pričakujem …" and serve the errors about the file as well as those
// about typed fields, so they must read well in either sentence.
const QString kPortExpected = QStringLiteral("številko vrat od 1 do 65535");
const QString kAccountExpected = QStringLiteral("celo število");

std::optional<quint16> ParsePort(const QString& text)
{
    const auto port = ParseDecimal(QStringView(text));
    // The range is checked before the value is narrowed to 16 bits: 70000 would otherwise turn
    // into port 4464.
    if (!port || *port < 1 || *port > 65535) return std::nullopt;
    return quint16(*port);
}

quint16 ReadPort(const IniText& ini, const QString& iniPath)
{
    const std::optional<QString> text = ini.Value(kGroup, QLatin1String(kPortKey));
    // Only an absent line gives the default of 30000. A line that is there must pass ParsePort, so
    // a mistyped port is reported and not silently replaced.
    if (!text) return kDefaultPort;
    const std::optional<quint16> port = ParsePort(*text);
    if (!port) throw MalformedSetting(iniPath, kPortKey, kPortExpected);
    return *port;
}

qint32 ReadAccount(const IniText& ini, const QString& iniPath)
{
    // The view points into the temporary string that RequiredText returns, which lives until the
    // end of this statement; the parsing must stay within it.
    const auto account = ParseDecimal32(QStringView(RequiredText(ini, iniPath, kAccountKey)));
    if (!account) throw MalformedSetting(iniPath, kAccountKey, kAccountExpected);
    return *account;
}

// The settings window's fields go by their captions, never quoting what was typed.
GatewayError TypedError(const char* field, const QString& expected)
{
    return GatewayError(
        QStringLiteral("Polje »%1« ni pravilno izpolnjeno: pričakujem %2.").arg(QString::fromUtf8(field), expected));
}

QString TypedRequired(const QString& text, const char* field)
{
    if (text.isEmpty()) throw TypedError(field, QStringLiteral("vrednost"));
    return text;
}

// Settings of a file that is missing stay empty: Save makes a new one.
IniText ReadIni(const QString& iniPath, bool mustExist)
{
    QFile file(iniPath);
    if (!file.exists()) {
        // An empty text has no settings, so every lookup on it falls back to the caller's default.
        if (!mustExist) return IniText();
        throw GatewayError(
            QStringLiteral("Datoteka z nastavitvami strežnika »%1« ne obstaja. Nastavitve vnesite v meniju "
                           "Nastavitve → Nastavitve povezave s strežnikom.")
                .arg(ShownPath(iniPath)));
    }
    if (!file.open(QIODevice::ReadOnly))
        throw GatewayError(QStringLiteral("Datoteke z nastavitvami strežnika »%1« ni mogoče prebrati: %2.")
                               .arg(ShownPath(iniPath), FileReadProblem(iniPath, file)));
    return IniText(QString::fromUtf8(file.readAll()));
}

// Windows keeps its access rights elsewhere; Qt reads every file there as open to all.
bool OpenToOthers(const QString& iniPath)
{
#ifdef Q_OS_WIN
    Q_UNUSED(iniPath);
    return false;
#else
    // Either right is enough: mode 0640 or 0604 counts as open to others, 0600 does not.
    return QFile::permissions(iniPath) & (QFile::ReadGroup | QFile::ReadOther);
#endif
}

// Settings are read at start and again by every report request; the user hears of
// an open file once, until it has been made owner-only.
bool FirstWarningFor(const QString& iniPath, bool openToOthers)
{
    // The set is shared by the whole process, and the lock lets several threads load settings at
    // once.
    static QMutex mutex;
    static QSet<QString> warnedPaths;
    const QMutexLocker lock(&mutex);
    // The absolute path is the key, so a relative and a full spelling of the same path bring one
    // warning between them.
    const QString path = QFileInfo(iniPath).absoluteFilePath();
    if (!openToOthers) {
        // Forgetting the path here makes the warning come again if the file is later opened to
        // others once more.
        warnedPaths.remove(path);
        return false;
    }
    if (warnedPaths.contains(path)) return false;
    warnedPaths.insert(path);
    return true;
}

void WarnWhenOpenToOthers(const QString& iniPath, GatewayNotifier& notifier)
{
    // The lock is already released when FirstWarningFor returns, so a notifier that waits for the
    // user does not hold up other threads.
    if (!FirstWarningFor(iniPath, OpenToOthers(iniPath))) return;
    notifier.ShowWarning(QStringLiteral("Opozorilo"),
                         QStringLiteral("Datoteko z nastavitvami strežnika »%1« lahko berejo tudi drugi uporabniki "
                                        "računalnika, čeprav hrani ključ za prijavo na strežnik. Dovolite jo le "
                                        "lastniku, na primer z ukazom:\nchmod 600 \"%1\"")
                             .arg(ShownPath(iniPath)));
}

// The file is owner-only before the key is written into it: a new one, and also
// an old one that others may read (rewriting it keeps its permissions).
void CreateOwnerOnly(const QString& iniPath)
{
    QFile file(iniPath);
    if (!file.exists()) {
        // NewOnly makes the open fail if another process has created the file since the exists
        // check. The new file is still empty, so nothing can be read from it before its
        // permissions are set below.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw NotWritten(iniPath);
        file.close();
    }
    if (!QFile::setPermissions(iniPath, kOwnerOnly)) throw NotWritten(iniPath);
}

// Named by the window's field: staff never see the file's keys.
void CheckWritable(const QString& iniPath, const QString& value, const char* field)
{
    if (!IniText::CanHold(value))
        throw GatewayError(QStringLiteral("Polja »%1« ni mogoče zapisati v datoteko »%2«: ne sme se začeti ali "
                                          "končati s presledkom in ne sme obsegati več vrstic.")
                               .arg(QString::fromUtf8(field), ShownPath(iniPath)));
}

} // namespace

QString GatewaySettings::PathBeside(const QString& databasePath)
{
    // A relative database path is resolved against the current directory, so the result is always
    // absolute.
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("veltrano.ini"));
}

QString GatewaySettings::PathIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("veltrano.ini"));
}

GatewaySettings GatewaySettings::Load(const QString& iniPath, GatewayNotifier& notifier)
{
    const IniText ini = ReadIni(iniPath, true);
    GatewaySettings settings;
    // The first value that fails ends the load, in the order address, port, account, key; the
    // settings are returned only when all four have passed.
    settings.gatewayAddress = RequiredText(ini, iniPath, kAddressKey);
    settings.gatewayPort = ReadPort(ini, iniPath);
    settings.accountIdentifier = ReadAccount(ini, iniPath);
    settings.handshakeKey = RequiredText(ini, iniPath, kHandshakeKey);
    // This comes last, so a file that cannot be used brings its error alone, without a warning
    // beside it.
    WarnWhenOpenToOthers(iniPath, notifier);
    return settings;
}

GatewaySettingsText GatewaySettings::ReadForEditing(const QString& iniPath)
{
    const IniText ini = ReadIni(iniPath, false);
    GatewaySettingsText text;
    text.gatewayAddress = ReadText(ini, kAddressKey);
    // Only an absent port shows as 30000; a malformed one is passed on as it stands, so that the
    // user can see and correct it.
    text.gatewayPort = ini.Value(kGroup, QLatin1String(kPortKey)).value_or(QString::number(kDefaultPort));
    text.accountIdentifier = ReadText(ini, kAccountKey);
    text.handshakeKey = ReadText(ini, kHandshakeKey);
    return text;
}

GatewaySettings GatewaySettings::FromText(const GatewaySettingsText& text)
{
    GatewaySettings settings;
    // The captions here and in Save repeat those in FieldOf; when a field is renamed in the
    // window, all three places must change together.
    settings.gatewayAddress = TypedRequired(text.gatewayAddress, "Naslov strežnika");
    const std::optional<quint16> port = ParsePort(text.gatewayPort);
    if (!port) throw TypedError("Vrata", kPortExpected);
    settings.gatewayPort = *port;
    const auto account = ParseDecimal32(QStringView(text.accountIdentifier));
    if (!account) throw TypedError("Identifikator računa", kAccountExpected);
    settings.accountIdentifier = *account;
    settings.handshakeKey = TypedRequired(text.handshakeKey, "Ključ");
    return settings;
}

void GatewaySettings::Save(const QString& iniPath) const
{
    // Both checks run before the disk is touched, so a refused value leaves the file as it was.
    // The port and the account need none, being written from integers.
    CheckWritable(iniPath, gatewayAddress, "Naslov strežnika");
    CheckWritable(iniPath, handshakeKey, "Ključ");
    CreateOwnerOnly(iniPath);
    // The present text is loaded because the commit below replaces the whole file, not just these
    // four settings.
    IniText ini = ReadIni(iniPath, false);
    ini.SetValue(kGroup, QLatin1String(kAddressKey), gatewayAddress);
    ini.SetValue(kGroup, QLatin1String(kPortKey), QString::number(gatewayPort));
    ini.SetValue(kGroup, QLatin1String(kAccountKey), QString::number(accountIdentifier));
    ini.SetValue(kGroup, QLatin1String(kHandshakeKey), handshakeKey);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the old settings intact. A write error is remembered and makes commit return false,
    // which is why the result of write is not looked at.
    QSaveFile file(iniPath);
    if (!file.open(QIODevice::WriteOnly)) throw NotWritten(iniPath);
    file.write(ini.Text().toUtf8());
    if (!file.commit()) throw NotWritten(iniPath);
    // The file was replaced on writing; its permissions are set again.
    if (!QFile::setPermissions(iniPath, kOwnerOnly)) throw NotWritten(iniPath);
}
