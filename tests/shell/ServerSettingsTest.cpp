// With the data on a server, which every computer of the office shares, the
// gateway settings this computer saves go to its user's configuration folder,
// made for its owner only, and nowhere else.
#include "FindControl.h"
#include "ShownDialog.h"
#include "TempDatabase.h"

#include "windows/gateway/GatewaySettingsWindow.h"
#include "widgets/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The click gives the field focus and Ctrl+A selects its old text, so the first key replaces it.
// An empty text sends no keys and would leave the old value standing.
void Type(QWidget& window, const char* field, const QString& text)
{
    auto* edit = FindControl<QLineEdit>(window, field);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

TEST(ServerSettingsTest, GatewaySettingsAreSavedInTheUsersConfigurationFolder)
{
    const QString previousName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Veltrano");
    // The application name is shared by the whole process, so the guard puts it back even when a
    // failed ASSERT returns early.
    const auto restore = qScopeGuard([&] { QCoreApplication::setApplicationName(previousName); });
    MessageBox::SetTestMode(true);
    MessageBox::ClearShownBoxes();
    // The fixture points XDG_CONFIG_HOME into its folder.
    TempDatabase db(Backend::Server);
    const QString ini = db.Folder() + "/config/Veltrano/veltrano.ini";
    QWidget main;
    GatewaySettingsWindow window(db.Podatki(), &main);
    QString shownFile;
    // Set up before exec(), which blocks until the window closes; the steps run inside its event
    // loop, while the captured locals still live.
    WhenModalShown("GatewaySettingsForm", [&](QDialog& shown) {
        try {
            shownFile = FindControl<QLabel>(window, "SettingsFile")->text();
            Type(window, "GatewayAddress", "sms.sola.si");
            Type(window, "GatewayPort", "30100");
            Type(window, "AccountIdentifier", "4711");
            Type(window, "HandshakeKey", "novo");
            QTest::mouseClick(FindControl<QPushButton>(window, "Save"), Qt::LeftButton);
            QTest::mouseClick(FindControl<QPushButton>(window, "BackToMain"), Qt::LeftButton);
        } catch (const MissingChild& missing) {
            ADD_FAILURE() << missing.what();
            // Without this, exec() would go on waiting for a click that never comes.
            shown.reject();
        }
    });
    window.exec();
    EXPECT_EQ(shownFile, "Datoteka z nastavitvami: " + ini);
    QFile saved(ini);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(),
              "[gateway]\nGatewayAddress=sms.sola.si\nGatewayPort=30100\nAccountIdentifier=4711\nHandshakeKey=novo\n");
    // The mask keeps the group and other bits: mode 0644 leaves 0x0044 and fails, 0600 leaves 0.
    // The two folders are held to the same rule.
    for (const QString& path : {ini, db.Folder() + "/config", db.Folder() + "/config/Veltrano"})
        EXPECT_EQ(QFile::permissions(path) & 0x00FF, QFile::Permissions()) << path.toStdString();
    // Lists only files lying directly in the folder, so the config subfolder does not count, but
    // settings written beside it would.
    EXPECT_EQ(QDir(db.Folder()).entryList(QDir::Files), QStringList());
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text, "Nastavitve so shranjene v datoteko " + ini + ".");
}

} // namespace
