/*
 * Checks that text fields accept only what Windows-1250 can write, whether it is typed, pasted or
 * composed by an input method, and that message boxes can be observed without a user. Input is
 * sent as Qt events straight to the widget, so its effect is there when the call returns.
 * MessageBox keeps its test mode and its list of shown boxes outside any one test, so the tests
 * that count boxes turn the mode on and clear the list first.
 */
#include "widgets/MessageBox.h"
#include "widgets/WindowGatewayNotifier.h"
#include "widgets/Windows1250TextEdit.h"
#include "widgets/Windows1250Validator.h"
#include "CaseName.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    const char* text;
    bool accepted;
};

// Types text as a keyboard would, one character a key.
void Type(QWidget* field, const char* utf8)
{
    // Goes by UTF-16 unit, so an emoji would arrive as two halves in two events; TypeKey is there
    // for such characters.
    for (QChar character : QString::fromUtf8(utf8)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
    }
}

// Sends the whole text in a single key press, which keeps a surrogate pair together.
void TypeKey(QWidget* field, const char* utf8)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(utf8));
    QApplication::sendEvent(field, &press);
}

using CaseTable::PrintTo;

class Windows1250ValidatorTest : public ::testing::TestWithParam<TextCase> {};

// Text is either Acceptable or Invalid; an Intermediate answer would fail the case, and a line
// edit would let such text stand.
TEST_P(Windows1250ValidatorTest, TakesOnlyTextThatWindows1250CanWrite)
{
    const Windows1250Validator validator;
    QString text = QString::fromUtf8(GetParam().text);
    int position = 0;
    EXPECT_EQ(validator.validate(text, position), GetParam().accepted ? QValidator::Acceptable : QValidator::Invalid);
}

// The letter œ exists in Windows-1252 but not in Windows-1250, so FrenchOE catches a check made
// against the wrong code page.
INSTANTIATE_TEST_SUITE_P(Texts, Windows1250ValidatorTest,
                         ::testing::Values(TextCase{"Empty", "", true},
                                           TextCase{"SlovenianLetters", "Čaša žganja, đak in ćevap", true},
                                           TextCase{"EuroAndQuotes", "€ „narekovaji“ – pomišljaj", true},
                                           TextCase{"CentralEuropean", "Łódź, Győr, Brno – Ťažký", true},
                                           TextCase{"Cyrillic", "Београд", false},
                                           TextCase{"Emoji", "Pozdrav 😀", false}, TextCase{"FrenchOE", "œuvre", false}),
                         CaseName());

TEST(Windows1250Fields, LineEditRefusesATypedCharacterOutsideTheCodePage)
{
    QLineEdit field;
    Windows1250Validator::Attach(&field);
    Type(&field, "Šola");
    TypeKey(&field, "ж");
    EXPECT_EQ(field.text(), QString::fromUtf8("Šola"));
}

TEST(Windows1250Fields, TextEditDropsOutsideCharactersFromTypedAndPastedText)
{
    Windows1250TextEdit edit;
    Type(&edit, "Živjo");
    TypeKey(&edit, "😀");
    // Only the outside characters go, not the whole paste: without ж and the emoji, " € đ!" is
    // left to follow "Živjo".
    QApplication::clipboard()->setText(QString::fromUtf8(" ж€ đ😀!"));
    edit.paste();
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("Živjo € đ!"));
}

TEST(Windows1250Fields, TextEditRefusesWholeAnInputThatWouldPassItsLimit)
{
    MessageBox::SetTestMode(true);
    MessageBox::ClearShownBoxes();
    Windows1250TextEdit edit;
    // The limit is 8. "Živjo" has 5 characters and " svet" another 5, so the paste would make 10
    // and is refused whole, with the given message, rather than cut to fit.
    edit.SetMaximumLength(8, QStringLiteral("Predolgo."));
    Type(&edit, "Živjo");
    QApplication::clipboard()->setText(QStringLiteral(" svet"));
    edit.paste();
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("Živjo"));
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].text, QStringLiteral("Predolgo."));
    // Up to the limit it takes what comes, also in place of a selection.
    Type(&edit, "!!!");
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("Živjo!!!"));
    // The text is now exactly 8 long, so one more character is refused and brings the second box.
    TypeKey(&edit, "?");
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("Živjo!!!"));
    // The selected text counts as gone: 8 - 8 + 5 = 5, so the paste that was refused before now
    // fits and shows no box.
    edit.selectAll();
    edit.paste();
    EXPECT_EQ(edit.toPlainText(), QStringLiteral(" svet"));
    EXPECT_EQ(MessageBox::ShownBoxes().size(), 2);
}

TEST(Windows1250Fields, TextEditTakesNoTabTypedOrPasted)
{
    MessageBox::SetTestMode(true);
    MessageBox::ClearShownBoxes();
    Windows1250TextEdit edit;
    Type(&edit, "Pozdrav");
    // A Tab key press adds nothing and shows no box, unlike a pasted tab, which becomes a blank
    // and is reported.
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Pozdrav"));
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());

    QApplication::clipboard()->setText(QStringLiteral("\tiz\tšole"));
    edit.paste();
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("Pozdrav iz šole"));
    // One box for the paste, although it held two tabs.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes()[0].text,
              QString::fromUtf8("Tabulatorji v vstavljenem besedilu so zamenjani s presledki."));

    // What an input method composes goes the same way.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("!\t:)"));
    QApplication::sendEvent(&edit, &composed);
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("Pozdrav iz šole! :)"));
    EXPECT_EQ(MessageBox::ShownBoxes().size(), 2);
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::SetTestMode(true);
        MessageBox::ClearShownBoxes();
    }
};

// The prepared answer waits for a question: the warning in between does not use it up, the first
// question takes it and returns true, and the second returns false again.
TEST_F(MessageBoxTest, SetAnswerServesTheNextQuestionOnlyAndBoxesAreRecorded)
{
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    MessageBox::Warning(nullptr, "Sprejeto", "Sporočila so bila poslana!");
    EXPECT_TRUE(MessageBox::Question(nullptr, "Brisanje", "Izbrišem?"));
    EXPECT_FALSE(MessageBox::Question(nullptr, "Brisanje", "Izbrišem?"));
    MessageBox::Error(nullptr, "Napaka v bazi podatkov: disk I/O error");

    const QList<MessageBox::ShownBox>& shown = MessageBox::ShownBoxes();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].kind, MessageBox::Kind::Warning);
    EXPECT_EQ(shown[0].title, "Sprejeto");
    EXPECT_EQ(shown[1].kind, MessageBox::Kind::Question);
    // Error is given no title of its own; the box is recorded under "Napaka" and with the kind
    // Warning.
    EXPECT_EQ(shown[3].title, "Napaka");
    EXPECT_EQ(shown[3].kind, MessageBox::Kind::Warning);
}

// The notifier has no list of its own to inspect, so the test looks for its warning among the
// recorded message boxes, with kind and text intact.
TEST_F(MessageBoxTest, GatewayWarningsReachTheUserThroughTheMessageBoxes)
{
    WindowGatewayNotifier notifier(nullptr);
    notifier.ShowWarning("Napaka", "Strežnik ni dosegljiv.");
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().kind, MessageBox::Kind::Warning);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text, QString::fromUtf8("Strežnik ni dosegljiv."));
}

} // namespace
