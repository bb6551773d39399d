/*
 * Opens the gateway settings window from its menu item, works its fields and buttons with
 * simulated clicks and keys, then checks the ini file, the fields and the message boxes shown. The
 * action to run is registered before the menu item is triggered, because it has to run while the
 * modal window is up. Two things carry over from one opening to the next within a test: the ini
 * file in the database folder, and the list of shown boxes, which grows until it is cleared.
 * Leaving with unsaved typing adds a question to that list, so tests that do so expect two boxes.
 */
#include "ShownDialog.h"
#include "GatewayProcess.h"
#include "ShellFixture.h"
#include "WithoutWriteAccess.h"

#include "gateway/GatewaySettings.h"
#include "windows/gateway/GatewaySettingsWindow.h"
#include "widgets/WindowGatewayNotifier.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

class GatewaySettingsWindowTest : public ShellFixture {
protected:
    // The window has to use this same path: one test compares it with the path shown in the
    // window's label.
    QString IniPath() const { return QDir(db.Folder()).filePath("veltrano.ini"); }

    // The bytes are written without the Text flag, so line ends such as \r\n reach the file as
    // given. A failed ASSERT here ends this helper but not the test that called it.
    void WriteIni(const QByteArray& text, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        // Set explicitly, because opening an existing file keeps its old permissions and a new one
        // gets them from the process's defaults.
        ASSERT_TRUE(QFile::setPermissions(IniPath(), permissions));
    }

    // The text "(none)" keeps a file that is missing or cannot be read apart from one that is
    // empty.
    QByteArray IniText() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    // Looks the window up by object name among the main window's descendants. It is also called
    // after the window was left, so it relies on the window being hidden then and not destroyed.
    GatewaySettingsWindow* Window() { return Main().findChild<GatewaySettingsWindow*>("GatewaySettingsForm"); }

    // Opens the window from its menu item; act runs while it is up, then it is left by its button.
    void WithWindow(const std::function<void(GatewaySettingsWindow&)>& act)
    {
        // This must come before the trigger below: checks placed after WithWindow count on the
        // window having been opened, used and left by then.
        WhenModalShown(
            "GatewaySettingsForm",
            [this, act](QDialog&) {
                GatewaySettingsWindow* window = Window();
                act(*window);
                // If act left typed changes unsaved, this click brings up the question "Shranim
                // spremembe?", which then is the last of the shown boxes.
                QTest::mouseClick(FindControl<QPushButton>(*window, "BackToMain"), Qt::LeftButton);
            },
            &Main());
        Find<QAction>("GatewaySettingsMenuItem")->trigger();
    }

    // Replaces a field's text by typing, as a user would.
    static void Type(QWidget& window, const char* field, const QString& text)
    {
        // The old text is selected and deleted before typing, so an empty text leaves the field
        // empty: the cases with a missing value depend on that. Typing key by key lets the field
        // react as it does to a person, which setText would bypass.
        auto* edit = FindControl<QLineEdit>(window, field);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    static void Click(QWidget& window, const char* button)
    {
        QTest::mouseClick(FindControl<QPushButton>(window, button), Qt::LeftButton);
    }

    // The result is dereferenced at once, so name must be a line edit that exists in this window.
    static QLineEdit& Field(QWidget& window, const char* name) { return *FindControl<QLineEdit>(window, name); }

    // The settings of gateway, typed into the window's fields, with key as the key.
    static void TypeSettings(QWidget& window, const GatewaySettings& settings)
    {
        // The numbers are typed as plain decimal digits, with no grouping, so 30000 goes in as
        // "30000".
        Type(window, "GatewayAddress", settings.gatewayAddress);
        Type(window, "GatewayPort", QString::number(settings.gatewayPort));
        Type(window, "AccountIdentifier", QString::number(settings.accountIdentifier));
        Type(window, "HandshakeKey", settings.handshakeKey);
    }
};

// The window is opened twice. The first opening leaves the key shown, so the second proves that
// the hiding is renewed and not merely left over.
TEST_F(GatewaySettingsWindowTest, ShowsTheFileWithTheKeyHiddenUntilAskedAndHiddenAgainAtTheNextShowing)
{
    // The semicolon in the key is deliberate: a reader that took it for the start of a comment
    // would show only "tajno".
    WriteIni(
        "[gateway]\nGatewayAddress=sms.sola.si\nGatewayPort=30100\nAccountIdentifier=4711\nHandshakeKey=tajno;geslo\n");
    WithWindow([](GatewaySettingsWindow& window) {
        EXPECT_EQ(window.windowTitle(), "Nastavitve povezave s strežnikom");
        EXPECT_EQ(Field(window, "GatewayAddress").text(), "sms.sola.si");
        EXPECT_EQ(Field(window, "GatewayPort").text(), "30100");
        EXPECT_EQ(Field(window, "AccountIdentifier").text(), "4711");
        QLineEdit& key = Field(window, "HandshakeKey");
        EXPECT_EQ(key.text(), "tajno;geslo");
        EXPECT_EQ(key.echoMode(), QLineEdit::Password);
        // The echo mode alone is a setting; this checks what is really drawn in the field.
        EXPECT_FALSE(key.displayText().contains("tajno"));
        Click(window, "ShowKey");
        EXPECT_EQ(key.echoMode(), QLineEdit::Normal);
        EXPECT_EQ(key.displayText(), "tajno;geslo");
        EXPECT_EQ(FindControl<QPushButton>(window, "ShowKey")->text(), "Skrij");
    });
    WithWindow([](GatewaySettingsWindow& window) {
        EXPECT_EQ(Field(window, "HandshakeKey").echoMode(), QLineEdit::Password);
        EXPECT_EQ(FindControl<QPushButton>(window, "ShowKey")->text(), "Pokaži");
    });
    // Showing the key is not a change to the settings, so leaving asks nothing.
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
}

TEST_F(GatewaySettingsWindowTest, WithoutAFileTheFieldsAreEmptyButThePort)
{
    WithWindow([this](GatewaySettingsWindow& window) {
        EXPECT_EQ(Field(window, "GatewayAddress").text(), "");
        // The port is the one field with a default. The account stays empty instead of showing 0,
        // so a value not yet given can be told from a number.
        EXPECT_EQ(Field(window, "GatewayPort").text(), "30000");
        EXPECT_EQ(Field(window, "AccountIdentifier").text(), "");
        EXPECT_EQ(Field(window, "HandshakeKey").text(), "");
        EXPECT_EQ(FindControl<QLabel>(window, "SettingsFile")->text(), "Datoteka z nastavitvami: " + IniPath());
    });
    // Opening and leaving the window must not create the file.
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(GatewaySettingsWindowTest, SaveWritesTheFieldsOwnerOnlyAndKeepsEveryOtherLine)
{
    // The file has a comment, an unknown entry, a second section and \r\n line ends, all of which
    // must survive. It lacks the port and the account, so saving has both to replace lines and to
    // add them.
    WriteIni(
        "; nastavitve šole\r\n[gateway]\r\nGatewayAddress=stari.streznik\r\nOpomba=ostane\r\nHandshakeKey=staro\r\n"
        "\r\n[drugo]\r\nKljuc=vrednost\r\n",
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    WithWindow([](GatewaySettingsWindow& window) {
        Type(window, "GatewayAddress", "sms.sola.si");
        Type(window, "GatewayPort", "30100");
        Type(window, "AccountIdentifier", "4711");
        Type(window, "HandshakeKey", "novo");
        Click(window, "Save");
    });
    // Address and key are replaced where they stood. The two new entries go to the end of their
    // own section, before the blank line that precedes [drugo], and take over the \r\n line ends.
    EXPECT_EQ(IniText(),
              "; nastavitve šole\r\n[gateway]\r\nGatewayAddress=sms.sola.si\r\nOpomba=ostane\r\nHandshakeKey=novo\r\n"
              "GatewayPort=30100\r\nAccountIdentifier=4711\r\n\r\n[drugo]\r\nKljuc=vrednost\r\n");
    // The mask 0x00FF covers the group and other bits. The file began with ReadGroup (0x0040) and
    // ReadOther (0x0004), 0x0044 together, so a save that kept the old permissions would fail
    // here.
    EXPECT_EQ(QFile::permissions(IniPath()) & 0x00FF, QFile::Permissions());
    // One box only: after a save nothing is pending, so leaving adds no question.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text, "Nastavitve so shranjene v datoteko " + IniPath() + ".");
}

TEST_F(GatewaySettingsWindowTest, FolderThatCannotBeWrittenIsSaidAndTheTypedSettingsStay)
{
    // The folder is locked before the window opens, and no ini file exists yet, so saving would
    // have to create one.
    WithoutWriteAccess locked(db.Folder());
    WithWindow([this](GatewaySettingsWindow& window) {
        TypeSettings(window, {"sms.sola.si", 30000, 4711, "kljuc"});
        Click(window, "Save");
        // Counted while the window is still up, because leaving it with the unsaved settings would
        // add the question. A failed ASSERT ends just this lambda; WithWindow still leaves the
        // window.
        ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
        EXPECT_EQ(MessageBox::ShownBoxes().first().text,
                  "Datoteke z nastavitvami strežnika »" + IniPath() + "« ni mogoče zapisati.");
        EXPECT_EQ(Field(window, "GatewayAddress").text(), "sms.sola.si");
        EXPECT_EQ(Field(window, "HandshakeKey").text(), "kljuc");
    });
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(GatewaySettingsWindowTest, FieldThatIsWrongIsNamedAndNothingIsWritten)
{
    // One wrong entry per case: field gets the text typed, and message is how the resulting error
    // must begin.
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    };
    // The port 70000 is a number but lies above 65535, so it tests the range and not the parsing.
    // The key " presledek" is not empty; its leading blank makes it a value that cannot be stored,
    // hence the different message.
    const Case cases[] = {
        {"GatewayAddress", "", "Polje »Naslov strežnika« ni pravilno izpolnjeno: pričakujem vrednost."},
        {"GatewayPort", "70000", "Polje »Vrata« ni pravilno izpolnjeno: pričakujem številko vrat od 1 do 65535."},
        {"AccountIdentifier", "", "Polje »Identifikator računa« ni pravilno izpolnjeno: pričakujem celo število."},
        {"HandshakeKey", "", "Polje »Ključ« ni pravilno izpolnjeno: pričakujem vrednost."},
        {"HandshakeKey", " presledek", "Polja »Ključ« ni mogoče zapisati v datoteko »"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The list of boxes outlives a case, so without this the count of two would hold for the
        // first case alone.
        MessageBox::ClearShownBoxes();
        WithWindow([&c](GatewaySettingsWindow& window) {
            // Valid settings go in first, so the field typed next is the only wrong one and the
            // error can be put down to it.
            TypeSettings(window, {"sms.sola.si", 30000, 4711, "kljuc"});
            Type(window, c.field, c.typed);
            Click(window, "Save");
        });
        // Then left by "Nazaj v program" with what was typed unsaved.
        ASSERT_EQ(MessageBox::ShownBoxes().size(), 2);
        // The error came from the click on Save and is therefore first; the question came on
        // leaving and is last.
        EXPECT_EQ(MessageBox::ShownBoxes().last().text, "Shranim spremembe?");
        EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Napaka");
        // Only the beginning is compared, because the message about the leading blank goes on with
        // the file's path.
        EXPECT_TRUE(MessageBox::ShownBoxes().first().text.startsWith(c.message))
            << MessageBox::ShownBoxes().first().text.toStdString();
        EXPECT_FALSE(QFile::exists(IniPath()));
    }
}

TEST_F(GatewaySettingsWindowTest, KeyWithSemicolonCommaOrBackslashRoundTrips)
{
    // These characters have a meaning in many ini dialects: comment, list, escape, quote. The last
    // literal is the key k=;,\"'# once C++ has read its escapes. From the second key on, the file
    // of the round before is overwritten.
    for (const char* key : {"a;b", "x,y", "c:\\mapa\\", "k=;,\\\"'#"}) {
        SCOPED_TRACE(key);
        WithWindow([key](GatewaySettingsWindow& window) {
            TypeSettings(window, {"127.0.0.1", 30000, 1001, key});
            Click(window, "Save");
        });
        // The key must stand in the file as typed, without quotes or escapes. The line breaks on
        // both sides make this match the whole line, so an addition at either end would fail.
        EXPECT_TRUE(IniText().contains("\nHandshakeKey=" + QByteArray(key) + "\n"));
        WindowGatewayNotifier notifier(nullptr);
        // The key is read back in two ways: here by the settings loader, and below by a new
        // showing of the window.
        EXPECT_EQ(GatewaySettings::Load(IniPath(), notifier).handshakeKey, key);
        WithWindow([key](GatewaySettingsWindow& window) { EXPECT_EQ(Field(window, "HandshakeKey").text(), key); });
    }
}

// The connection test logs in with what is typed, saved or not, and says how it went.
TEST_F(GatewaySettingsWindowTest, ConnectionTestWithTheRightKeySaysTheGatewayTookTheLogin)
{
    // The process supplies its own address, port, account and key through Settings(), so the login
    // typed below is one it accepts.
    GatewayProcess gateway;
    WithWindow([&gateway](GatewaySettingsWindow& window) {
        TypeSettings(window, gateway.Settings());
        Click(window, "TestConnection");
    });
    // Then left by "Nazaj v program" with what was typed unsaved.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 2);
    EXPECT_EQ(MessageBox::ShownBoxes().last().text, "Shranim spremembe?");
    EXPECT_EQ(MessageBox::ShownBoxes().first().kind, MessageBox::Kind::Information);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text,
              QStringLiteral("Strežnik 127.0.0.1 na vratih %1 je sprejel prijavo računa 1001.").arg(gateway.Port()));
    // Testing the connection saves nothing, and the question on leaving did not save either.
    EXPECT_FALSE(QFile::exists(IniPath()));
    // The test stops at the login: the gateway must not have received a message.
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
}

TEST_F(GatewaySettingsWindowTest, ConnectionTestWithAWrongKeySaysTheLoginWasRefused)
{
    // A delay of 0 ms lets the refusal come at once, so the test does not sit waiting for it.
    GatewayProcess gateway({"--refusal-delay-ms", "0"});
    // Everything but the key stays right, so the refusal can have no other cause.
    GatewaySettings wrong = gateway.Settings();
    wrong.handshakeKey = "napacen-kljuc";
    WithWindow([&wrong](GatewaySettingsWindow& window) {
        TypeSettings(window, wrong);
        Click(window, "TestConnection");
    });
    // Then left by "Nazaj v program" with what was typed unsaved.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 2);
    EXPECT_EQ(MessageBox::ShownBoxes().last().text, "Shranim spremembe?");
    EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Napaka");
    EXPECT_EQ(MessageBox::ShownBoxes().first().text,
              "Strežnik je zavrnil prijavo: identifikator računa ali ključ ni pravilen. Popravite ju v tem oknu.");
}

TEST_F(GatewaySettingsWindowTest, ConnectionTestWithNoGatewaySaysWhereItTriedAndWhy)
{
    GatewayProcess gateway;
    // The settings are taken while the gateway runs and it is stopped afterwards. The port is thus
    // a real one on which nothing listens any more, which gives a refused connection and not a
    // timeout.
    const GatewaySettings gone = gateway.Settings();
    gateway.Stop();
    WithWindow([&gone](GatewaySettingsWindow& window) {
        TypeSettings(window, gone);
        Click(window, "TestConnection");
    });
    // Then left by "Nazaj v program" with what was typed unsaved.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 2);
    EXPECT_EQ(MessageBox::ShownBoxes().last().text, "Shranim spremembe?");
    EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Napaka");
    EXPECT_EQ(MessageBox::ShownBoxes().first().text,
              QStringLiteral("Napaka v povezavi s strežnikom!\n\nNaslov: 127.0.0.1, vrata: %1\n"
                             "Vzrok: strežnik je povezavo zavrnil (na teh vratih ne sprejema povezav).\n\n"
                             "Naslov in vrata spremenite v tem oknu.")
                  .arg(gone.gatewayPort));
    // The key is in no message.
    EXPECT_FALSE(MessageBox::ShownBoxes().first().text.contains(GatewayProcess::kKey));
}

} // namespace

// Leaving the window with typed changes asks first; each answer does what it says.
TEST_F(GatewaySettingsWindowTest, LeavingWithChangesAsksWhetherToSaveThem)
{
    // One way of leaving and one answer: stays tells whether the window must still be up
    // afterwards, storedAddress what the file must then hold.
    struct LeaveCase {
        const char* name;
        MessageBox::Answer answer;
        int leaveKey; // 0: the button "Nazaj v program"
        bool stays;
        const char* storedAddress;
    };
    // The file starts with sms.sola.si and nov.sola.si is typed. Yes must store the new address,
    // while No and Cancel keep the old one; Cancel alone also keeps the window open. The last row
    // shows that Escape asks the same question as the button.
    const LeaveCase cases[] = {
        {"Da", MessageBox::Answer::Yes, 0, false, "nov.sola.si"},
        {"Ne", MessageBox::Answer::No, 0, false, "sms.sola.si"},
        {"Prekliči", MessageBox::Answer::Cancel, 0, true, "sms.sola.si"},
        {"Escape, Da", MessageBox::Answer::Yes, Qt::Key_Escape, false, "nov.sola.si"},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since a case answered with Yes leaves nov.sola.si in the
        // file.
        WriteIni("[gateway]\nGatewayAddress=sms.sola.si\nGatewayPort=30100\nAccountIdentifier=4711\nHandshakeKey=k\n");
        MessageBox::ClearShownBoxes();
        bool stayed = false;
        QString typedAfter;
        // WithWindow is not used here because it always clicks the button at the end, and in three
        // of the four cases the window is already gone by then.
        WhenModalShown(
            "GatewaySettingsForm",
            [&](QDialog& window) {
                Type(window, "GatewayAddress", "nov.sola.si");
                // The answer must be set before leaving, because the question is put and answered
                // within the key press or click that follows.
                MessageBox::SetNextAnswer(c.answer);
                if (c.leaveKey) QTest::keyClick(&window, Qt::Key(c.leaveKey));
                else Click(window, "BackToMain");
                // Both values are read before the second attempt to leave, which would hide the
                // effect of a Cancel.
                stayed = window.isVisible();
                typedAfter = Field(window, "GatewayAddress").text();
                // Out for good: nothing typed is kept.
                if (window.isVisible()) Click(window, "BackToMain");
            },
            &Main());
        Find<QAction>("GatewaySettingsMenuItem")->trigger();
        EXPECT_EQ(stayed, c.stays);
        if (c.stays) {
            EXPECT_EQ(typedAfter, "nov.sola.si");
        }
        // The number of boxes differs by case: after Cancel the second attempt to leave asks
        // again. The first box is the question in each of them, so that one is checked.
        ASSERT_GE(MessageBox::ShownBoxes().size(), 1);
        EXPECT_EQ(MessageBox::ShownBoxes().first().kind, MessageBox::Kind::SaveQuestion);
        EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Nastavitve povezave s strežnikom");
        EXPECT_EQ(MessageBox::ShownBoxes().first().text, "Shranim spremembe?");
        EXPECT_TRUE(IniText().contains(QByteArray("GatewayAddress=") + c.storedAddress + "\n"))
            << IniText().constData();
    }
}

TEST_F(GatewaySettingsWindowTest, LeavingWithoutChangesAsksNothing)
{
    WriteIni("[gateway]\nGatewayAddress=sms.sola.si\nGatewayPort=30100\nAccountIdentifier=4711\nHandshakeKey=k\n");
    // The field is emptied and typed again, so it was edited but ends with its old text. Leaving
    // must therefore compare values and not just note that a key was pressed.
    WithWindow([](GatewaySettingsWindow& window) {
        // Typed back as it was.
        Type(window, "GatewayAddress", "sms.sola.si");
    });
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    // The window is still found after it was left, and is merely hidden.
    EXPECT_FALSE(Window()->isVisible());
}
