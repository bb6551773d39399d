// The first start's fourth choice and the password box, as staff use them: the
// server's place typed into the fields, the buttons clicked, against the test
// cluster. Over TCP the cluster asks for a password, which only the box gives.
#include "FindControl.h"
#include "PostgresCluster.h"
#include "ShownDialog.h"
#include "TempDatabase.h"

#include "data/DatabasePlaces.h"
#include "data/ServerPasswords.h"
#include "shell/FirstStartBox.h"
#include "shell/ServerLogin.h"
#include "shell/about.h"
#include "widgets/MessageBox.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

PostgresCluster& Cluster()
{
    return PostgresCluster::Shared();
}

// Runs act on the dialog named name once it is up; a control it lacks fails the
// test and closes every dialog, so that no event loop waits for a click.
void When(const char* name, std::function<void(QDialog&)> act)
{
    WhenModalShown(name, [act = std::move(act)](QDialog& dialog) {
        try {
            act(dialog);
        } catch (const MissingChild& missing) {
            ADD_FAILURE() << missing.what();
            RejectShownDialogs();
        }
    });
}

// Types text over what a field holds, as staff do: a click into it, Ctrl+A, the keys.
void TypeInto(QDialog& dialog, const char* field, const QString& text)
{
    QLineEdit* edit = FindControl<QLineEdit>(dialog, field);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    // A letter beyond ASCII has no key code of its own: it comes as the text of a key.
    for (const QChar letter : text) {
        if (letter.unicode() < 0x80) QTest::keyClick(edit, char(letter.unicode()));
        else QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

void Click(QDialog& dialog, const char* button)
{
    QTest::mouseClick(FindControl<QPushButton>(dialog, button), Qt::LeftButton);
}

struct Typed {
    QString host, port, database, user;
};

void TypeServer(QDialog& box, const Typed& typed)
{
    TypeInto(box, "ServerHost", typed.host);
    TypeInto(box, "ServerPort", typed.port);
    TypeInto(box, "ServerDatabase", typed.database);
    TypeInto(box, "ServerUser", typed.user);
}

Typed ReadServer(QDialog& box)
{
    return {FindControl<QLineEdit>(box, "ServerHost")->text(), FindControl<QLineEdit>(box, "ServerPort")->text(),
            FindControl<QLineEdit>(box, "ServerDatabase")->text(), FindControl<QLineEdit>(box, "ServerUser")->text()};
}

class ServerFirstStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::SetTestMode(true);
        MessageBox::ClearShownBoxes();
        // No password from this computer's user: only the box gives one.
        qputenv("PGPASSFILE", root.filePath("no-pgpass").toUtf8());
        qunsetenv("PGPASSWORD");
        // A test that goes wrong leaves no dialog waiting for a click.
        QTimer::singleShot(60000, qApp, [] { RejectShownDialogs(); });
    }

    QString Note() const { return root.filePath("config/Veltrano/veltrano.conf"); }
    DatabasePlaces Places() const
    {
        return DatabasePlaces(root.filePath("work"), root.filePath("data/Veltrano"), Note());
    }
    QString Port() const { return QString::number(Cluster().Port()); }
    QString TcpUri() const
    {
        return QStringLiteral("postgresql://vtadmin@127.0.0.1:%1/%2").arg(Port(), db.ServerDatabase());
    }
    QByteArray NoteBytes() const
    {
        QFile note(Note());
        return note.open(QIODevice::ReadOnly) ? note.readAll() : QByteArray();
    }

    // The first-start box up, the fourth choice clicked; then onServerBox. A
    // server's box left without a choice is followed by "Izhod".
    std::optional<QString> ChooseServer(const std::function<void(QDialog&)>& onServerBox)
    {
        FirstStartBox box(Places());
        When("FirstStartBox", [onServerBox](QDialog& shown) {
            When("ServerConnectionBox", onServerBox);
            Click(shown, "OpenServerDatabase");
            if (shown.isVisible()) Click(shown, "Quit");
        });
        return box.Ask();
    }

    QTemporaryDir root;
    TempDatabase db{Backend::Server};
};

TEST_F(ServerFirstStartTest, FourthChoiceAsksThePlaceWithThePortOfPostgresql)
{
    ChooseServer([](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), "Baza na strežniku");
        EXPECT_EQ(FindControl<QLineEdit>(box, "ServerHost")->text(), "");
        EXPECT_EQ(FindControl<QLineEdit>(box, "ServerPort")->text(), "5432");
        EXPECT_EQ(FindControl<QPushButton>(box, "ConnectToServer")->text(), "Poveži se");
        EXPECT_EQ(FindControl<QPushButton>(box, "CancelServer")->text(), "Prekliči");
        // The first start's button is named as the choice.
        EXPECT_EQ(FindControl<QPushButton>(*box.parentWidget(), "OpenServerDatabase")->text(),
                  "Poveži se z bazo na strežniku …");
        Click(box, "CancelServer");
    });
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
}

// A wrong password is said in the box, which asks again; the right one connects,
// and the next start finds the server, whose password no file holds.
TEST_F(ServerFirstStartTest, PasswordAskedAgainAfterAWrongOneThenTheServerIsRemembered)
{
    QString firstRefusal, secondRefusal, question;
    bool hidden = false;
    const std::optional<QString> chosen = ChooseServer([&](QDialog& box) {
        TypeServer(box, {"127.0.0.1", Port(), db.ServerDatabase(), "vtadmin"});
        When("PasswordBox", [&](QDialog& password) {
            question = FindControl<QLabel>(password, "PasswordQuestion")->text();
            firstRefusal = FindControl<QLabel>(password, "PasswordRefusal")->isVisible()
                               ? FindControl<QLabel>(password, "PasswordRefusal")->text()
                               : QString();
            TypeInto(password, "Password", "napačno");
            QLineEdit* field = FindControl<QLineEdit>(password, "Password");
            hidden = field->echoMode() == QLineEdit::Password && !field->displayText().contains("napačno");
            Click(password, "UsePassword");
            When("PasswordBox", [&](QDialog& again) {
                secondRefusal = FindControl<QLabel>(again, "PasswordRefusal")->text();
                EXPECT_EQ(FindControl<QLineEdit>(again, "Password")->text(), "");
                TypeInto(again, "Password", PostgresCluster::kAdminPassword);
                Click(again, "UsePassword");
            });
        });
        Click(box, "ConnectToServer");
    });
    ASSERT_EQ(chosen, TcpUri());
    EXPECT_EQ(question.toStdString(),
              "Baza »" + db.ServerDatabase().toStdString() + "« na strežniku »127.0.0.1:" + Port().toStdString()
                  + "« zahteva geslo uporabnika »vtadmin«. Program geslo uporabi le za to povezavo in ga ne shrani.");
    EXPECT_EQ(firstRefusal, "");
    EXPECT_EQ(secondRefusal, "Strežnik gesla ni sprejel: napačno geslo ali uporabnik. Vpišite ga znova.");
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_EQ(Places().Remembered(), TcpUri());
    EXPECT_EQ(Places().Find(), TcpUri());
    EXPECT_FALSE(NoteBytes().contains("preizkusno")) << NoteBytes().toStdString();
    // In this program's memory only, for the connections it makes later.
    EXPECT_EQ(ServerPasswords::For(TcpUri()), PostgresCluster::kAdminPassword);
    ServerPasswords::Forget(TcpUri());
}

// What cannot be used is said, and the box keeps what was typed for mending.
TEST_F(ServerFirstStartTest, FailureIsSaidAndTheBoxKeepsWhatWasTyped)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString closedPort = QString::number(probe.serverPort());
    probe.close();
    struct Case {
        const char* name;
        Typed typed;
        QString message; // the box's text, or its start when it ends with libpq's words
        bool whole;
    };
    const Case cases[] = {
        {"NoHost", {"", Port(), db.ServerDatabase(), "vtadmin"}, "Vpišite ime ali naslov strežnika.", true},
        {"PortZero", {"127.0.0.1", "0", db.ServerDatabase(), "vtadmin"},
         "Vrata strežnika so število od 1 do 65535 (običajno 5432).", true},
        {"NoDatabase", {"127.0.0.1", Port(), "", "vtadmin"}, "Vpišite ime baze na strežniku.", true},
        {"NothingListens", {"127.0.0.1", closedPort, db.ServerDatabase(), "vtadmin"},
         "Strežnika baze podatkov »127.0.0.1:" + closedPort + "« ni mogoče doseči: ", false},
        // Over the socket the cluster asks no password, so the missing database is told.
        {"NoSuchDatabase", {Cluster().Folder(), Port(), "ni_te_baze", "vtadmin"},
         "Na strežniku »localhost:" + Port() + "« ni baze ali uporabnika, ki ju navaja naslov: ", false},
        {"DatabaseWithoutTables", {Cluster().Folder(), Port(), "postgres", "vtadmin"},
         "V bazi »postgres« na strežniku »localhost:" + Port() + "« ni tabel programa Veltrano; naredite jih z "
             "ukazom »vt-newdb postgresql://vtadmin@%2F" + Cluster().Folder().mid(1).replace("/", "%2F") + ":"
             + Port() + "/postgres«.",
         true},
    };
    for (const Case& row : cases) {
        MessageBox::ClearShownBoxes();
        Typed kept;
        const std::optional<QString> chosen = ChooseServer([&](QDialog& box) {
            TypeServer(box, row.typed);
            Click(box, "ConnectToServer");
            kept = ReadServer(box);
            const bool stays = box.isVisible();
            Click(box, "CancelServer");
                EXPECT_TRUE(stays) << row.name;
        });
        EXPECT_EQ(chosen, std::nullopt) << row.name;
        ASSERT_EQ(MessageBox::ShownBoxes().size(), 1) << row.name;
        EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Napaka") << row.name;
        const QString text = MessageBox::ShownBoxes().first().text;
        if (row.whole) {
            EXPECT_EQ(text.toStdString(), row.message.toStdString()) << row.name;
        } else {
            EXPECT_TRUE(text.startsWith(row.message)) << row.name << ": " << text.toStdString();
        }
        EXPECT_EQ(kept.host, row.typed.host) << row.name;
        EXPECT_EQ(kept.port, row.typed.port) << row.name;
        EXPECT_EQ(kept.database, row.typed.database) << row.name;
        EXPECT_EQ(kept.user, row.typed.user) << row.name;
        EXPECT_FALSE(QFile::exists(Note())) << row.name;
    }
}

// A server that takes the connection but does not answer keeps libpq waiting: the
// box says what it waits for and takes no clicks meanwhile, and says why once the
// server gives up.
TEST_F(ServerFirstStartTest, WhileConnectingTheBoxSaysSoAndTakesNoClicks)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString silentPort = QString::number(silent.serverPort());
    QString waitingText, afterText;
    bool connectEnabled = true, fieldsEnabled = true, afterEnabled = false;
    ChooseServer([&](QDialog& box) {
        TypeServer(box, {"127.0.0.1", silentPort, "vt", "vtadmin"});
        auto* poll = new QTimer(&box);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            auto* connecting = box.findChild<QLabel*>("Connecting");
            if (!connecting || connecting->text().isEmpty() || !silent.hasPendingConnections()) return;
            poll->stop();
            waitingText = connecting->text();
            connectEnabled = box.findChild<QPushButton*>("ConnectToServer")->isEnabled();
            fieldsEnabled = box.findChild<QLineEdit*>("ServerHost")->isEnabled();
            // The click goes nowhere while the attempt runs.
            QTest::mouseClick(box.findChild<QPushButton*>("CancelServer"), Qt::LeftButton);
            while (QTcpSocket* caller = silent.nextPendingConnection()) caller->abort();
            silent.close();
        });
        poll->start(5);
        Click(box, "ConnectToServer");
        afterText = FindControl<QLabel>(box, "Connecting")->text();
        afterEnabled = FindControl<QPushButton>(box, "ConnectToServer")->isEnabled() && box.isVisible();
        Click(box, "CancelServer");
    });
    EXPECT_EQ(waitingText, "Povezujem se s strežnikom »127.0.0.1« …");
    EXPECT_FALSE(connectEnabled);
    EXPECT_FALSE(fieldsEnabled);
    EXPECT_EQ(afterText, "");
    EXPECT_TRUE(afterEnabled);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_TRUE(MessageBox::ShownBoxes().first().text.startsWith("Strežnika baze podatkov »127.0.0.1:" + silentPort
                                                                 + "« ni mogoče doseči: "))
        << MessageBox::ShownBoxes().first().text.toStdString();
}

// Cancelling the password goes back to the server's box, which still holds the place.
TEST_F(ServerFirstStartTest, CancelledPasswordGoesBackToTheBox)
{
    Typed kept;
    bool stays = false;
    const std::optional<QString> chosen = ChooseServer([&](QDialog& box) {
        TypeServer(box, {"127.0.0.1", Port(), db.ServerDatabase(), "vtadmin"});
        When("PasswordBox", [](QDialog& password) {
            TypeInto(password, "Password", "skoraj");
            Click(password, "CancelPassword");
        });
        Click(box, "ConnectToServer");
        stays = box.isVisible();
        kept = ReadServer(box);
        Click(box, "CancelServer");
    });
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_TRUE(stays);
    EXPECT_EQ(kept.database, db.ServerDatabase());
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_EQ(ServerPasswords::For(TcpUri()), "");
    EXPECT_FALSE(QFile::exists(Note()));
}

// At start, a server remembered or named on the command line: the box asks until
// the password is taken or the user cancels, which the start then ends on.
TEST_F(ServerFirstStartTest, StartAsksThePasswordAndACancelLeavesNoConnection)
{
    When("PasswordBox", [](QDialog& password) { Click(password, "CancelPassword"); });
    ServerLogin::Result cancelled = ServerLogin::Connect(TcpUri(), nullptr);
    EXPECT_EQ(cancelled.outcome, ServerLogin::Outcome::Cancelled);
    EXPECT_FALSE(cancelled.podatki->IsOpen());

    When("PasswordBox", [](QDialog& password) {
        TypeInto(password, "Password", PostgresCluster::kAdminPassword);
        QTest::keyClick(FindControl<QLineEdit>(password, "Password"), Qt::Key_Return);
    });
    ServerLogin::Result open = ServerLogin::Connect(TcpUri(), nullptr);
    EXPECT_EQ(open.outcome, ServerLogin::Outcome::Open);
    ASSERT_TRUE(open.podatki->IsOpen()) << open.podatki->OpenError().toStdString();
    // Another connection of the program, a worker's, finds the password in memory.
    TPodatki worker(TcpUri());
    EXPECT_TRUE(worker.IsOpen()) << worker.OpenError().toStdString();
    ServerPasswords::Forget(TcpUri());
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
}

// The about box names the database and the server, never a password, and says
// when the server's certificate is not checked.
TEST_F(ServerFirstStartTest, AboutBoxNamesTheServerAndSaysWhenItIsNotVerified)
{
    const QString byName = QStringLiteral("host=streznik.sola.test hostaddr=127.0.0.1 port=%1 dbname=%2 user=vtadmin "
                                          "sslmode=disable")
                               .arg(Port(), db.ServerDatabase());
    const QString withPassword = QStringLiteral("postgresql://vtadmin:%1@127.0.0.1:%2/%3")
                                     .arg(PostgresCluster::kAdminPassword, Port(), db.ServerDatabase());
    ServerPasswords::Remember(byName, PostgresCluster::kAdminPassword);
    struct Case {
        QString location;
        QString database;
        QString verification; // empty: no such line
    };
    const Case cases[] = {
        {db.Path(), "Baza: »" + db.ServerDatabase() + "« na strežniku »localhost:" + Port() + "«", ""},
        {withPassword, "Baza: »" + db.ServerDatabase() + "« na strežniku »127.0.0.1:" + Port() + "«", ""},
        {byName, "Baza: »" + db.ServerDatabase() + "« na strežniku »streznik.sola.test:" + Port() + "«",
         "Povezava s strežnikom ni preverjena (sslmode=disable)."},
    };
    QWidget main;
    for (const Case& row : cases) {
        TPodatki podatki(row.location);
        ASSERT_TRUE(podatki.IsOpen()) << podatki.OpenError().toStdString();
        TOProgramu about(&main, podatki);
        const QLabel* database = FindControl<QLabel>(about, "DatabaseFolder");
        const QLabel* verification = FindControl<QLabel>(about, "Verification");
        EXPECT_EQ(database->text(), row.database) << row.location.toStdString();
        // The server's client library beside the others, as loaded.
        EXPECT_TRUE(FindControl<QLabel>(about, "Libraries")->text().contains(", SQLite 3.")
                    && FindControl<QLabel>(about, "Libraries")->text().contains(", libpq 15."))
            << FindControl<QLabel>(about, "Libraries")->text().toStdString();
        EXPECT_FALSE(database->toolTip().contains("preizkusno"));
        EXPECT_EQ(verification->isVisibleTo(&about), !row.verification.isEmpty()) << row.location.toStdString();
        if (!row.verification.isEmpty()) {
            EXPECT_EQ(verification->text(), row.verification);
        }
        for (const char* name : {"Libraries", "DatabaseFolder", "Verification", "BackToMain"})
            EXPECT_TRUE(about.rect().contains(FindControl<QWidget>(about, name)->geometry())) << name;
    }
    ServerPasswords::Forget(byName);
}

} // namespace
