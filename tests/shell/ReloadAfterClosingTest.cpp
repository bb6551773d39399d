// What the main window shows after a record window closes is what it would send:
// the templates and the recipients are read again.
#include "MainWindowDriver.h"
#include "ShownDialog.h"

#include "gateway/GatewaySettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Types text key by key, letters beyond ASCII too.
void TypeInto(QWidget* field, const QString& text)
{
    // keyClick takes a plain char, so it serves ASCII alone. In "Športni dan" the "Š" (U+0160)
    // goes as a key event carrying its text, and the other ten characters as ordinary clicks.
    for (QChar character : text) {
        if (character.unicode() < 0x80) QTest::keyClick(field, char(character.unicode()));
        else QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

// Drives a record window from inside its modal run: a test passes the steps as a callback, and by
// the time WorkInWindow returns the window is closed and the main window can be checked.
class ReloadAfterClosingTest : public MainWindowDriver {
protected:
    // Opens the window of menuItem and, once it is up, lets work act in it. A window
    // still up afterwards is closed, so a fault never leaves the test waiting.
    void WorkInWindow(const char* menuItem, const std::function<void(QDialog&)>& work)
    {
        bool worked = false;
        // Must be registered before the action is triggered, because trigger() does not return
        // until the window closes. That is also why the callback may refer to locals.
        WhenModalShown(
            nullptr,
            [&](QDialog& window) {
                worked = true;
                work(window);
                RejectShownDialogs();
            },
            &Main());
        auto* action = Find<QAction>(menuItem);
        ASSERT_NE(action, nullptr);
        action->trigger();
        // Catches a menu item that opens no window: without this, the steps in work would be
        // skipped in silence.
        EXPECT_TRUE(worked) << menuItem;
    }

    template <typename Control>
    static Control* In(QDialog& window, const char* name)
    {
        return FindControl<Control>(window, QString::fromLatin1(name));
    }

    static void ClickIn(QDialog& window, const char* name)
    {
        // A button that is not found is passed over, so no null pointer reaches mouseClick.
        auto* button = In<QPushButton>(window, name);
        if (button) QTest::mouseClick(button, Qt::LeftButton);
    }

    // Returns the entries in the order shown, so that comparisons check the sorting too.
    QStringList TemplateEntries()
    {
        QStringList entries;
        auto* types = Find<QComboBox>("TipSporocila");
        for (int k = 0; k < types->count(); ++k) entries << types->itemText(k);
        return entries;
    }
};

TEST_F(ReloadAfterClosingTest, ATemplateAddedInItsWindowIsChosenWithItsOwnText)
{
    AddTemplate("Izlet", "Jutri gremo na izlet.");
    AddTemplate("Zdravniški pregled", "V petek je zdravniški pregled.");
    Start();
    ASSERT_EQ(TemplateEntries(), (QStringList{"Izlet", "Zdravniški pregled"}));

    WorkInWindow("UpravljanjesSMSsporoili1", [](QDialog& window) {
        ClickIn(window, "DodajSMS");
        auto* description = In<QLineEdit>(window, "OpisEdit");
        auto* text = In<QPlainTextEdit>(window, "SporociloMemo");
        // Leaves the steps early if a field is missing; WorkInWindow then closes the window.
        if (!description || !text) return;
        TypeInto(description, QStringLiteral("Športni dan"));
        TypeInto(text, QStringLiteral("V sredo je športni dan."));
        ClickIn(window, "ShraniSpremembe");
        ClickIn(window, "BackToMain");
    });

    EXPECT_EQ(TemplateEntries(), (QStringList{"Izlet", "Športni dan", "Zdravniški pregled"}));
    // Before the window opened, entry 1 was "Zdravniški pregled". If names were read again but
    // texts were not, the old entry's text would appear here.
    ChooseEntry("TipSporocila", 1);
    EXPECT_EQ(Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText(), "V sredo je športni dan.");
}

// Three listed students whose own flags are on, so each is one message.
class RecipientsAfterClosingTest : public ReloadAfterClosingTest {
protected:
    void SetUp() override
    {
        ReloadAfterClosingTest::SetUp();
        firstA = AddClass("1", "a", "Ana Kos");
        secondB = AddClass("2", "b", "Bojan Rus");
        TestStudent luka{"Luka", "Novak", firstA, true};
        TestStudent eva{"Eva", "Kos", firstA, true};
        TestStudent nejc{"Nejc", "Zupan", firstA, true};
        ListStudent(AddStudent(eva), 0);
        ListStudent(AddStudent(luka), 1);
        ListStudent(AddStudent(nejc), 2);
        AddTemplate("Obvestilo", "Jutri ni pouka.");
        // The question needs readable settings: without the file an error box comes in its place.
        // No gateway is started for this address, since the question is answered "Ne".
        GatewaySettings settings;
        settings.gatewayAddress = QStringLiteral("127.0.0.1");
        settings.accountIdentifier = 1001;
        settings.handshakeKey = QStringLiteral("demo-key");
        settings.Save(QDir(db.Folder()).filePath("veltrano.ini"));
        // Students, list, template and settings are all stored before the start, so the window
        // finds them when it first reads.
        Start();
        ChooseEntry("TipSporocila", 0);
    }

    // The counts of the question that "Pošlji!" asks; it is answered "Ne".
    QString Confirmation()
    {
        // Empties the record of boxes, so that first() below is the question of this very click.
        MessageBox::ClearShownBoxes();
        Click("Poslji");
        if (MessageBox::ShownBoxes().isEmpty()) return {};
        // Skips the first two lines of the question and keeps the rest, which are the three lines
        // of counts the tests compare.
        return MessageBox::ShownBoxes().first().text.section(u'\n', 2);
    }

    qint64 firstA = 0;
    qint64 secondB = 0;
};

TEST_F(RecipientsAfterClosingTest, ADeletedStudentLeavesTheListAndTheCount)
{
    ASSERT_EQ(ListRows(), (QStringList{"1.a, Eva Kos", "1.a, Luka Novak", "1.a, Nejc Zupan"}));
    WorkInWindow("Upravljanjezuenci1", [](QDialog& window) {
        // The class by the keys, then its second student (sorted by surname: Luka) by a click.
        auto* classes = In<QComboBox>(window, "ListRazredov");
        auto* students = In<QListWidget>(window, "StudentGBListBox");
        if (!classes || !students) return;
        classes->setFocus();
        QTest::keyClick(classes, Qt::Key_Down);
        // item(1) would be null in a shorter list, and the click below needs its rectangle.
        ASSERT_GE(students->count(), 2);
        QTest::mouseClick(students->viewport(), Qt::LeftButton, {}, students->visualItemRect(students->item(1)).center());
        // Makes sure the right student is selected before he is deleted; by surname the order is
        // Kos, Novak, Zupan, which puts Luka second.
        EXPECT_EQ(In<QLineEdit>(window, "StudentName")->text(), "Luka");
        ClickIn(window, "UrediUcenca");
        ClickIn(window, "BrisiUcenca");
        ClickIn(window, "BackToMain");
    });
    // Proves the deletion reached the database, so the checks that follow concern the main
    // window's reading and not the record window.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student WHERE Name = 'Luka'"), 0);

    EXPECT_EQ(ListRows(), (QStringList{"1.a, Eva Kos", "1.a, Nejc Zupan"}));
    // The stored recipient list has to shrink as well as the rows on screen.
    EXPECT_EQ(StoredList().size(), 2);
    EXPECT_EQ(Confirmation(),
              "Število sporočil: 2 (SMS-ov: 2)\nŠtevilo prejemnikov: 2\nBrez sporočila zaradi številke: 0");
}

TEST_F(RecipientsAfterClosingTest, AMovedStudentShowsTheNewClass)
{
    WorkInWindow("ClassMgmntMenuItem", [this](QDialog&) {
        // Changed directly in the database behind an open window, so the main window can learn of
        // it in no other way than by reading again.
        db.Exec(QStringLiteral("UPDATE Student SET ClassID = %1 WHERE Name = 'Nejc'").arg(secondB));
    });

    // Nejc keeps the last place; his class alone changes, and the counts stay at three.
    EXPECT_EQ(ListRows(), (QStringList{"1.a, Eva Kos", "1.a, Luka Novak", "2.b, Nejc Zupan"}));
    EXPECT_EQ(Confirmation(),
              "Število sporočil: 3 (SMS-ov: 3)\nŠtevilo prejemnikov: 3\nBrez sporočila zaradi številke: 0");
}

TEST_F(RecipientsAfterClosingTest, StudentsGoneWhileThePromotionWindowWasOpenLeaveTheList)
{
    // All three students are in this class, so the deletion empties the list.
    WorkInWindow("Letnoprestavljanjerazredov1",
                 [this](QDialog&) { db.Exec(QStringLiteral("DELETE FROM Student WHERE ClassID = %1").arg(firstA)); });

    EXPECT_EQ(ListRows(), QStringList{});
    // With no recipient left, sending must not be on offer, even though a template is still
    // chosen.
    EXPECT_FALSE(Find<QPushButton>("Poslji")->isEnabled());
}

} // namespace
