#include "ChildProcess.h"
#include "GatewayProcess.h"
#include "RecordingNotifier.h"
#include "gateway/GatewayError.h"
#include "gateway/GatewayLink.h"
#include "gateway/GatewaySettings.h"
#include "CaseName.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Table cases print as their name, so test lists stay readable.
using CaseTable::PrintTo;

// The non-ASCII letter and the comma make a round trip fail if the key is stored in a narrower
// encoding or split as a list. It begins with "s3cret" because the permission test searches the
// warning for that piece.
const QString kSecretKey = QStringLiteral("s3cret-ključ,with comma");

class GatewaySettingsTest : public ::testing::Test {
protected:
    QString IniPath() const { return m_folder.filePath(QStringLiteral("veltrano.ini")); }

    void WriteIni(const QByteArray& content) const { WriteFile(IniPath(), content); }

    // ASSERT_TRUE needs a void function and returns from this one only: after a failure here the
    // calling test is marked failed but still runs on.
    static void WriteFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The mode is set explicitly because a new file would otherwise take it from the umask. A
        // group-readable file would bring a warning into tests that expect none.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    }

    GatewaySettings Load() { return GatewaySettings::Load(IniPath(), notifier); }

    // The message of the error Load throws, or "" when it loads.
    QString LoadError() const
    {
        try {
            // A local notifier takes the warnings, so the fixture's list, which tests count, stays
            // as it was.
            RecordingNotifier ignored;
            GatewaySettings::Load(IniPath(), ignored);
        } catch (const GatewayError& error) {
            // Only GatewayError becomes text; another kind of exception passes through and fails
            // the test.
            return error.Message();
        }
        return {};
    }

    // Deletes the folder with its files when the fixture is destroyed, so no test sees the
    // settings of another.
    QTemporaryDir m_folder;
    // Warnings add up over all calls of Load within one test; the permission test relies on this
    // when it counts them.
    RecordingNotifier notifier;
};

TEST_F(GatewaySettingsTest, SavedSettingsLoadBackAndOnlyTheOwnerMayReadThem)
{
    GatewaySettings saved;
    saved.gatewayAddress = QStringLiteral("sms.example.si");
    saved.gatewayPort = 31000;
    saved.accountIdentifier = 1001;
    saved.handshakeKey = kSecretKey;
    saved.Save(IniPath());

    const GatewaySettings loaded = Load();
    EXPECT_EQ(loaded.gatewayAddress, saved.gatewayAddress);
    EXPECT_EQ(loaded.gatewayPort, saved.gatewayPort);
    EXPECT_EQ(loaded.accountIdentifier, saved.accountIdentifier);
    EXPECT_EQ(loaded.handshakeKey, saved.handshakeKey);
    // Qt also reports the current user's own rights as ReadUser and WriteUser. They are masked
    // out, so what remains must be exactly the owner's read and write, mode 600.
    EXPECT_EQ(QFile::permissions(IniPath()) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner));
}

TEST_F(GatewaySettingsTest, SavingKeepsOtherSectionsAndTightensAnOpenFile)
{
    // The old key contains a semicolon and its line has blanks around the equals sign, so Save has
    // to recognise the loosely written line and replace the whole value, not just the part up to
    // the semicolon.
    WriteIni(
        "; made by hand\n[window]\nWidth=800\n\n[gateway]\n# the school's key\nHandshakeKey = old;key\nProxy=none\n");
    // Opens the file up after WriteIni made it owner-only, so that Save has something to tighten.
    QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    GatewaySettings settings;
    settings.gatewayAddress = QStringLiteral("127.0.0.1");
    settings.accountIdentifier = 7;
    settings.handshakeKey = QStringLiteral("k");
    settings.Save(IniPath());

    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The second piece checks the place as well as the value: the key's line must still stand
    // directly between its comment and Proxy, so removing it and adding a new one at the end would
    // fail.
    for (const char* kept :
         {"; made by hand\n[window]\nWidth=800\n", "# the school's key\nHandshakeKey=k\nProxy=none\n"})
        EXPECT_TRUE(content.contains(kept)) << content.toStdString();
    EXPECT_FALSE(content.contains("old;key")) << content.toStdString();
    // The section has no address or account yet. Save must add them to the existing section, not
    // start a second one.
    EXPECT_EQ(content.count("[gateway]"), 1) << content.toStdString();
    EXPECT_FALSE(QFile::permissions(IniPath()) & (QFile::ReadOther | QFile::ReadGroup));
}

TEST_F(GatewaySettingsTest, PortIs30000WhenAbsent)
{
    // The port has a default, whereas a missing address, account or key is an error in the table
    // below.
    WriteIni("[gateway]\nGatewayAddress=127.0.0.1\nAccountIdentifier=1001\nHandshakeKey=demo-key\n");
    EXPECT_EQ(Load().gatewayPort, 30000);
}

struct BadSettingsCase {
    const char* name;
    QByteArray content;
    QString namedSetting;
    const char* field; // of the settings window, where staff mend it
};

class BadSettingsTest : public GatewaySettingsTest, public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(BadSettingsTest, GiveASlovenianMessageNamingFileAndSettingButNeverTheKey)
{
    WriteIni(GetParam().content);
    const QString message = LoadError();
    EXPECT_TRUE(message.contains(QStringLiteral("V datoteki »%1«").arg(IniPath()))) << message.toStdString();
    EXPECT_TRUE(message.contains(GetParam().namedSetting)) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(" v meniju Nastavitve → Nastavitve povezave s strežnikom, %1.")
                                     .arg(QString::fromUtf8(GetParam().field))))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("s3cret"))) << message.toStdString();
}

const QByteArray kGood = "GatewayAddress=127.0.0.1\nAccountIdentifier=1001\nHandshakeKey=s3cret\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsTest,
    ::testing::Values(
        BadSettingsCase{"NoSection", "[other]\n" + kGood, QStringLiteral("GatewayAddress"),
                        "v polje »Naslov strežnika«"},
        BadSettingsCase{"NoAddress", "[gateway]\nAccountIdentifier=1001\nHandshakeKey=s3cret\n",
                        QStringLiteral("GatewayAddress"), "v polje »Naslov strežnika«"},
        BadSettingsCase{"BlankAddress", "[gateway]\nGatewayAddress=  \nAccountIdentifier=1\nHandshakeKey=s3cret\n",
                        QStringLiteral("GatewayAddress"), "v polje »Naslov strežnika«"},
        BadSettingsCase{"NoAccount", "[gateway]\nGatewayAddress=h\nHandshakeKey=s3cret\n",
                        QStringLiteral("AccountIdentifier"), "v polje »Identifikator računa«"},
        BadSettingsCase{"AccountNotNumber",
                        "[gateway]\nGatewayAddress=h\nAccountIdentifier=10x1\nHandshakeKey=s3cret\n",
                        QStringLiteral("AccountIdentifier"), "v polju »Identifikator računa«"},
        BadSettingsCase{"AccountTooLarge",
                        "[gateway]\nGatewayAddress=h\nAccountIdentifier=4294967296\nHandshakeKey=s3cret\n",
                        QStringLiteral("AccountIdentifier"), "v polju »Identifikator računa«"},
        BadSettingsCase{"NoKey", "[gateway]\nGatewayAddress=h\nAccountIdentifier=1001\n",
                        QStringLiteral("HandshakeKey"), "v polje »Ključ«"},
        BadSettingsCase{"PortZero", "[gateway]\n" + kGood + "GatewayPort=0\n", QStringLiteral("GatewayPort"),
                        "v polju »Vrata«"},
        BadSettingsCase{"PortTooLarge", "[gateway]\n" + kGood + "GatewayPort=65536\n", QStringLiteral("GatewayPort"),
                        "v polju »Vrata«"},
        BadSettingsCase{"PortNotNumber", "[gateway]\n" + kGood + "GatewayPort=http\n", QStringLiteral("GatewayPort"),
                        "v polju »Vrata«"}),
    CaseName());

// Each key as its owner wrote it after "HandshakeKey=" (or "1001=" in the simulator's
// accounts file): the program and the simulator must both read the same key, or the
// login fails.
struct KeyCase {
    const char* name;
    QByteArray lineEnd; // of every line; "" for none at all on the key's line
    QByteArray written; // the text after "=" up to the line end
    QString key;        // the key that is meant
};

class KeyAsWrittenTest : public GatewaySettingsTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    QByteArray Line(const QByteArray& name) const { return name + '=' + GetParam().written + GetParam().lineEnd; }
    QByteArray Lines(QList<QByteArray> lines) const
    {
        // An empty lineEnd concerns the key's line alone. The lines before it still need an end,
        // or they would run together into one, so "\n" stands in.
        const QByteArray end = GetParam().lineEnd.isEmpty() ? QByteArray("\n") : GetParam().lineEnd;
        QByteArray text;
        for (const QByteArray& line : lines) text += line + end;
        return text;
    }
};

TEST_P(KeyAsWrittenTest, ProgramAndSimulatorReadTheSameKeyAndLogIn)
{
    // The key's line comes last, so a file without a final line end ends in it.
    WriteIni(Lines({"[gateway]", "GatewayAddress=127.0.0.1", "AccountIdentifier = 1001"}) + Line("HandshakeKey"));
    const GatewaySettings loaded = Load();
    EXPECT_EQ(loaded.handshakeKey, GetParam().key);
    EXPECT_EQ(loaded.accountIdentifier, 1001);

    const QString accounts = m_folder.filePath(QStringLiteral("accounts.ini"));
    // The simulator gets the same bytes after the equals sign as the settings file did, under the
    // account number the settings name, 1001.
    WriteFile(accounts, Lines({"; the school", "[accounts]"}) + Line("1001"));
    GatewayProcess gateway({"--accounts", accounts});
    GatewaySettings settings = loaded;
    // The settings file has no port line, so the loaded port is the default 30000; the port of the
    // simulator just started has to replace it.
    settings.gatewayPort = gateway.Port();
    RecordingNotifier linkNotifier;
    GatewayLink link(settings, linkNotifier, GatewayTimings{5000, 5000, 5000});
    // The two key texts are never compared directly. The login does it, since it succeeds only if
    // the simulator read from accounts.ini the key that Load read from veltrano.ini.
    EXPECT_TRUE(link.OpenAndLogin(LoginPurpose::ForSending));
    link.CloseConnection();

    // Written back, it reads the same.
    settings.Save(IniPath());
    EXPECT_EQ(Load().handshakeKey, GetParam().key);
    // The link reports to its own notifier, so this list holds only what the two loads said about
    // an owner-only file.
    EXPECT_TRUE(notifier.warnings.isEmpty());
}

// The keys use characters that INI readers often treat specially: semicolon, comma, backslash,
// equals sign, quotes, hash and brackets. In BlanksInsideAndAround the outer blanks and tabs go,
// while the double blank and the tab before "here" stay. The literal in Letters is split because
// "aba" would otherwise be read as more hexadecimal digits of the escape before it. In the last
// case a backslash is the final byte of the file.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAsWrittenTest,
    ::testing::Values(KeyCase{"Semicolon", "\n", "abc;def", QStringLiteral("abc;def")},
                      KeyCase{"Commas", "\n", "a,b, c", QStringLiteral("a,b, c")},
                      KeyCase{"Backslashes", "\n", R"(C:\new\table\)", QStringLiteral(R"(C:\new\table\)")},
                      KeyCase{"EqualsSigns", "\n", "a=b==c=", QStringLiteral("a=b==c=")},
                      KeyCase{"BlanksInsideAndAround", "\n", " \t two  words\there \t",
                              QStringLiteral("two  words\there")},
                      KeyCase{"Quotes", "\n", R"("quoted" 'too')", QStringLiteral(R"("quoted" 'too')")},
                      KeyCase{"HashAndBrackets", "\n", "#[x]", QStringLiteral("#[x]")},
                      KeyCase{"Letters", "\n",
                              "klju\xc4\x8d-\xc5\xbe"
                              "aba",
                              QStringLiteral("ključ-žaba")},
                      KeyCase{"CrLfLineEnds", "\r\n", "crlf;key", QStringLiteral("crlf;key")},
                      KeyCase{"LastLineWithoutLineEnd", "", "last;key,\\", QStringLiteral("last;key,\\")}),
    CaseName());

TEST_F(GatewaySettingsTest, KeyThatCannotBeReadBackIsNotWritten)
{
    // Load drops blanks around a value, so " lead" would come back as "lead", and a line break
    // would end the value after "two". Save must throw instead of storing a key that reads back
    // differently.
    for (const QString& key : {QStringLiteral(" lead"), QStringLiteral("trail\t"), QStringLiteral("two\nlines")}) {
        GatewaySettings settings;
        settings.gatewayAddress = QStringLiteral("127.0.0.1");
        settings.handshakeKey = key;
        EXPECT_THROW(settings.Save(IniPath()), GatewayError);
    }
}

struct PermissionCase {
    const char* name;
    QFile::Permissions others; // beside the owner's read and write
    // True exactly for the cases where the group or others may read; an extra right for the owner
    // is no reason to warn.
    bool warned;
};

class SettingsPermissionTest : public GatewaySettingsTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(SettingsPermissionTest, FileOthersMayReadIsUsedWithOneWarningNamingTheFileAndTheCure)
{
    WriteIni("[gateway]\nGatewayAddress=127.0.0.1\nAccountIdentifier=1001\nHandshakeKey=" + kSecretKey.toUtf8() + "\n");
    ASSERT_TRUE(QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner | GetParam().others));
    // The warning does not stop the loading: the key is still read and used.
    EXPECT_EQ(Load().handshakeKey, kSecretKey);
    if (!GetParam().warned) {
        EXPECT_TRUE(notifier.warnings.isEmpty());
        return;
    }
    // ASSERT, not EXPECT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(notifier.warnings.size(), 1);
    const QString text = notifier.warnings[0].text;
    EXPECT_TRUE(text.contains(IniPath())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("chmod 600"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret"))) << text.toStdString();

    // The report windows read the settings at every request: still one warning.
    Load();
    EXPECT_EQ(notifier.warnings.size(), 1);
    // Mended and opened up again, the file is worth a word again.
    ASSERT_TRUE(QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner));
    // This load lets the settings code see the mended file. Without it the file would look open
    // the whole time, and the count would have no reason to go from 1 to 2.
    Load();
    ASSERT_TRUE(QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner | GetParam().others));
    Load();
    EXPECT_EQ(notifier.warnings.size(), 2);
}

// OnlyOthersMayRead leaves the group out, so a check of the group's right alone would fail.
INSTANTIATE_TEST_SUITE_P(Permissions, SettingsPermissionTest,
                         ::testing::Values(PermissionCase{"OwnerOnly", {}, false},
                                           PermissionCase{"OwnerAndProgramOnly", QFile::ExeOwner, false},
                                           PermissionCase{"GroupMayRead", QFile::ReadGroup, true},
                                           PermissionCase{"EveryoneMayRead", QFile::ReadGroup | QFile::ReadOther, true},
                                           PermissionCase{"OnlyOthersMayRead", QFile::ReadOther, true}),
                         CaseName());

TEST_F(GatewaySettingsTest, NewdbWritesPlainLinesForTheSimulatorOwnerOnly)
{
    QProcess newdb;
    DieWithTest(newdb);
    // VT_NEWDB_BIN must expand to a string literal, since QStringLiteral accepts nothing else.
    newdb.start(QStringLiteral(VT_NEWDB_BIN), {QStringLiteral("--settings"), IniPath()});
    // Waits up to 20 seconds. Without a finished process the exit code and the file below would
    // mean nothing, so the test stops here.
    ASSERT_TRUE(newdb.waitForFinished(20000));
    ASSERT_EQ(newdb.exitCode(), 0) << newdb.readAllStandardError().toStdString();
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is compared, so an added quote or blank, or another order of lines, fails.
    EXPECT_EQ(
        file.readAll(),
        "[gateway]\nGatewayAddress=127.0.0.1\nGatewayPort=30000\nAccountIdentifier=1001\nHandshakeKey=demo-key\n");
    EXPECT_FALSE(QFile::permissions(IniPath()) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(Load().handshakeKey, QStringLiteral("demo-key"));
    EXPECT_TRUE(notifier.warnings.isEmpty());
}

TEST_F(GatewaySettingsTest, MissingFileGivesAMessageNamingIt)
{
    // Nothing has been written to the fresh folder, so Load meets a path without a file.
    const QString message = LoadError();
    EXPECT_TRUE(message.contains(IniPath())) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ne obstaja"))) << message.toStdString();
    // It says where the settings are entered.
    EXPECT_TRUE(
        message.endsWith(QStringLiteral("Nastavitve vnesite v meniju Nastavitve → Nastavitve povezave s strežnikom.")))
        << message.toStdString();
}

TEST_F(GatewaySettingsTest, FolderInPlaceOfTheFileIsNamedInSlovenian)
{
    // The path now exists, so the "ne obstaja" message of the test above would be wrong; Load has
    // to tell a folder from a missing file.
    ASSERT_TRUE(QDir().mkdir(IniPath()));
    // Both sides become std::string so that gtest prints them as readable text when they differ.
    EXPECT_EQ(LoadError().toStdString(),
              QStringLiteral("Datoteke z nastavitvami strežnika »%1« ni mogoče prebrati: to je mapa, ne datoteka.")
                  .arg(IniPath())
                  .toStdString());
}

} // namespace
