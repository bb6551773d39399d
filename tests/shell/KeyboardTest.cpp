// Keys as staff press them: each goes to the control that has the focus.
#include "ShellFixture.h"
#include "CaseName.h"
#include "ShownDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {

struct KeyCase {
    const char* name;
    const char* menuItem;   // the window the keys go to; nullptr: the main window
    const char* firstClick; // a button of that window clicked first; nullptr: none
    const char* focusFirst; // the control clicked into first; nullptr: the focus as it is
    const char* typedFirst; // typed before the key
    int key;                // 0: none
    Qt::KeyboardModifiers modifiers;
    const char* typedAfter; // typed after the key
    const char* focusAfter; // the control with the focus afterwards
    const char* field;      // a field whose text is then checked; nullptr: none
    const char* fieldText;
    bool windowStays;
};

using CaseTable::PrintTo;

const KeyCase kKeyCases[] = {
    {"SpaceRightAfterStart", nullptr, nullptr, nullptr, "", Qt::Key_Space, {}, "", "ListRazredov", nullptr, "", true},
    {"TabInTheMessageEditor",
     nullptr,
     nullptr,
     "TipSporocilaMemo",
     "Pozdrav",
     Qt::Key_Tab,
     {},
     "",
     "CBBase",
     "TipSporocilaMemo",
     "Pozdrav",
     true},
    {"ShiftTabInTheMessageEditor", nullptr, nullptr, "TipSporocilaMemo", "Pozdrav", Qt::Key_Backtab, Qt::ShiftModifier,
     "", "TipSporocila", "TipSporocilaMemo", "Pozdrav", true},
    {"TypingAfterDodajUcenca",
     "Upravljanjezuenci1",
     "DodajUcenca",
     nullptr,
     "",
     0,
     {},
     "Eva",
     "StudentName",
     "StudentName",
     "Eva",
     true},
    {"EscapeInAddMode",
     "Upravljanjezuenci1",
     "DodajUcenca",
     nullptr,
     "",
     Qt::Key_Escape,
     {},
     "",
     nullptr,
     nullptr,
     "",
     true},
    {"ArrowKeyChoosesAMessageType",
     nullptr,
     nullptr,
     "TipSporocila",
     "",
     Qt::Key_Down,
     {},
     "",
     "TipSporocila",
     "TipSporocilaMemo",
     "Spoštovani -prejemnik-, govorilne ure bodo -pojutrisnjem- od 16. do 18. ure.",
     true},
    {"EscapeInBrowseMode",
     "Upravljanjezuenci1",
     nullptr,
     nullptr,
     "",
     Qt::Key_Escape,
     {},
     "",
     nullptr,
     nullptr,
     "",
     false},
};

// What a key case left behind, read before its window is closed.
struct KeyOutcome {
    QString focus;
    QString fieldText;
    bool windowVisible = false;
};

// The focus widget, or the active window itself when nothing in it has the focus.
QWidget* KeyTarget(QWidget& window)
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : &window;
}

void TypeToFocus(QWidget& window, const QString& text)
{
    for (QChar character : text) QTest::keyClick(KeyTarget(window), char(character.unicode()));
}

QString TextOf(const QWidget* field)
{
    if (auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    if (auto* editor = qobject_cast<const QPlainTextEdit*>(field)) return editor->toPlainText();
    return {};
}

KeyOutcome PressKeys(QWidget& window, const KeyCase& test)
{
    // Keys go where the window system sends them: to the active window's focus.
    window.activateWindow();
    if (!QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; })) return {};
    if (test.firstClick)
        if (auto* button = window.findChild<QPushButton*>(test.firstClick)) QTest::mouseClick(button, Qt::LeftButton);
    // A list is reached with Tab, which a click would open instead; a field is clicked into.
    if (test.focusFirst)
        if (auto* control = window.findChild<QWidget*>(test.focusFirst)) {
            if (qobject_cast<QComboBox*>(control)) control->setFocus(Qt::TabFocusReason);
            else QTest::mouseClick(control->focusProxy() ? control->focusProxy() : control, Qt::LeftButton);
        }
    TypeToFocus(window, QString::fromUtf8(test.typedFirst));
    if (test.key) QTest::keyClick(KeyTarget(window), Qt::Key(test.key), test.modifiers);
    TypeToFocus(window, QString::fromUtf8(test.typedAfter));

    KeyOutcome outcome;
    if (QWidget* focus = QApplication::focusWidget()) outcome.focus = focus->objectName();
    if (test.field) outcome.fieldText = TextOf(window.findChild<QWidget*>(test.field));
    outcome.windowVisible = window.isVisible();
    return outcome;
}

class KeyboardTest : public ShellFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardTest, TheKeyDoesWhatStaffExpect)
{
    const KeyCase& test = GetParam();
    KeyOutcome outcome;
    if (!test.menuItem) {
        outcome = PressKeys(Main(), test);
    } else {
        bool opened = false;
        WhenModalShown(
            nullptr,
            [&](QDialog& window) {
                opened = true;
                outcome = PressKeys(window, test);
                RejectShownDialogs();
            },
            &Main());
        Find<QAction>(test.menuItem)->trigger();
        ASSERT_TRUE(opened);
    }

    EXPECT_TRUE(Main().isVisible());
    if (test.focusAfter) {
        EXPECT_EQ(outcome.focus, test.focusAfter);
    }
    if (test.field) {
        EXPECT_EQ(outcome.fieldText, QString::fromUtf8(test.fieldText));
    }
    if (test.menuItem) {
        EXPECT_EQ(outcome.windowVisible, test.windowStays);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardTest, ::testing::ValuesIn(kKeyCases), CaseName());

// Qt's own menus speak Slovenian: the standard context menu of a text field.
TEST_F(ShellFixture, TheContextMenuOfATextFieldIsInSlovenian)
{
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) captions << action->text().section(u'\t', 0, 0).remove(u'&');
    EXPECT_TRUE(captions.contains("Prilepi")) << captions.join(", ").toStdString();
    EXPECT_FALSE(captions.contains("Paste")) << captions.join(", ").toStdString();
}

} // namespace
