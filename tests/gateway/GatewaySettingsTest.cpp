#include "gateway/GatewayError.h"
#include "gateway/GatewaySettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Table cases print as their name, so test lists stay readable.
template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const QString kSecretKey = QStringLiteral("s3cret-ključ,with comma");

class GatewaySettingsTest : public ::testing::Test {
protected:
    QString IniPath() const { return m_folder.filePath(QStringLiteral("veltrano.ini")); }

    void WriteIni(const QByteArray& content) const
    {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The message of the error Load throws, or "" when it loads.
    QString LoadError() const
    {
        try {
            GatewaySettings::Load(IniPath());
        } catch (const GatewayError& error) {
            return error.Message();
        }
        return {};
    }

    QTemporaryDir m_folder;
};

TEST_F(GatewaySettingsTest, SavedSettingsLoadBackAndOnlyTheOwnerMayReadThem)
{
    GatewaySettings saved;
    saved.gatewayAddress = QStringLiteral("sms.example.si");
    saved.gatewayPort = 31000;
    saved.accountIdentifier = 1001;
    saved.handshakeKey = kSecretKey;
    saved.Save(IniPath());

    const GatewaySettings loaded = GatewaySettings::Load(IniPath());
    EXPECT_EQ(loaded.gatewayAddress, saved.gatewayAddress);
    EXPECT_EQ(loaded.gatewayPort, saved.gatewayPort);
    EXPECT_EQ(loaded.accountIdentifier, saved.accountIdentifier);
    EXPECT_EQ(loaded.handshakeKey, saved.handshakeKey);
    EXPECT_EQ(QFile::permissions(IniPath()) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner));
}

TEST_F(GatewaySettingsTest, SavingKeepsOtherSectionsAndTightensAnOpenFile)
{
    WriteIni("[window]\nWidth=800\n");
    QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    GatewaySettings settings;
    settings.gatewayAddress = QStringLiteral("127.0.0.1");
    settings.accountIdentifier = 7;
    settings.handshakeKey = QStringLiteral("k");
    settings.Save(IniPath());

    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Width=800"));
    EXPECT_FALSE(QFile::permissions(IniPath()) & (QFile::ReadOther | QFile::ReadGroup));
}

TEST_F(GatewaySettingsTest, PortIs30000WhenAbsent)
{
    WriteIni("[gateway]\nGatewayAddress=127.0.0.1\nAccountIdentifier=1001\nHandshakeKey=demo-key\n");
    EXPECT_EQ(GatewaySettings::Load(IniPath()).gatewayPort, 30000);
}

struct BadSettingsCase {
    const char* name;
    QByteArray content;
    QString namedSetting;
};

class BadSettingsTest : public GatewaySettingsTest, public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(BadSettingsTest, GiveASlovenianMessageNamingFileAndSettingButNeverTheKey)
{
    WriteIni(GetParam().content);
    const QString message = LoadError();
    EXPECT_TRUE(message.contains(QStringLiteral("V datoteki »%1«").arg(IniPath()))) << message.toStdString();
    EXPECT_TRUE(message.contains(GetParam().namedSetting)) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("s3cret"))) << message.toStdString();
}

const QByteArray kGood = "GatewayAddress=127.0.0.1\nAccountIdentifier=1001\nHandshakeKey=s3cret\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsTest,
    ::testing::Values(
        BadSettingsCase{"NoSection", "[other]\n" + kGood, QStringLiteral("GatewayAddress")},
        BadSettingsCase{"NoAddress", "[gateway]\nAccountIdentifier=1001\nHandshakeKey=s3cret\n", QStringLiteral("GatewayAddress")},
        BadSettingsCase{"BlankAddress", "[gateway]\nGatewayAddress=  \nAccountIdentifier=1\nHandshakeKey=s3cret\n",
                        QStringLiteral("GatewayAddress")},
        BadSettingsCase{"NoAccount", "[gateway]\nGatewayAddress=h\nHandshakeKey=s3cret\n", QStringLiteral("AccountIdentifier")},
        BadSettingsCase{"AccountNotNumber", "[gateway]\nGatewayAddress=h\nAccountIdentifier=10x1\nHandshakeKey=s3cret\n",
                        QStringLiteral("AccountIdentifier")},
        BadSettingsCase{"AccountTooLarge", "[gateway]\nGatewayAddress=h\nAccountIdentifier=4294967296\nHandshakeKey=s3cret\n",
                        QStringLiteral("AccountIdentifier")},
        BadSettingsCase{"NoKey", "[gateway]\nGatewayAddress=h\nAccountIdentifier=1001\n", QStringLiteral("HandshakeKey")},
        BadSettingsCase{"PortZero", "[gateway]\n" + kGood + "GatewayPort=0\n", QStringLiteral("GatewayPort")},
        BadSettingsCase{"PortTooLarge", "[gateway]\n" + kGood + "GatewayPort=65536\n", QStringLiteral("GatewayPort")},
        BadSettingsCase{"PortNotNumber", "[gateway]\n" + kGood + "GatewayPort=http\n", QStringLiteral("GatewayPort")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GatewaySettingsTest, MissingFileGivesAMessageNamingIt)
{
    const QString message = LoadError();
    EXPECT_TRUE(message.contains(IniPath())) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ne obstaja"))) << message.toStdString();
}

}  // namespace
