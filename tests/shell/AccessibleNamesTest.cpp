// What a screen reader says for the controls: the tooltip of a tool button, the
// label of a field (beside it, above it, or of its row), the prompt or group box of
// a field without a label, the text of a radio button or check box, and the form of
// a phone number in words.
#include "ShellFixture.h"
#include "CaseName.h"
#include "ShownDialog.h"

#include "shell/HelpViewer.h"
#include "widgets/SendingProgressDialog.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <functional>

namespace {

struct SpokenName {
    const char* name;
    const char* menuItem; // the window the control is in; nullptr: the main window
    const char* control;
    const char* spoken;
    const char* buddyOf; // the label whose buddy the control is; nullptr: none
};

using CaseTable::PrintTo;

const SpokenName kSpokenNames[] = {
    {"ExitToolButton", nullptr, "SpeedButton6", "Izhod iz programa", nullptr},
    {"ClassesToolButton", nullptr, "SpeedButton1", "Upravljanje z razredi", nullptr},
    {"DefaultRecipients", nullptr, "CBBase", "Privzeto", nullptr},
    {"Mother", nullptr, "CBMother", "Mati", nullptr},
    {"TypeListByItsPrompt", nullptr, "TipSporocila", "Izberite tip sporočila", nullptr},
    {"ClassListByItsGroupBoxNotItsClass", nullptr, "ListRazredov", "Izberite razred", nullptr},
    {"MessageEditor", nullptr, "TipSporocilaMemo", "Besedilo sporočila", nullptr},
    {"StudentWindowClassList", "Upravljanjezuenci1", "ListRazredov", "Izberite razred", nullptr},
    {"StateFilter", "Pregledposlanihsporoil1", "StanjeFilter", "Stanje", nullptr},
    {"RecipientListByItsGroupBox", nullptr, "SeznamIzbranih", "Učenci, ki bodo prejeli SMS sporočilo", nullptr},
    {"StudentName", "Upravljanjezuenci1", "StudentName", "Ime", "StudentNameLabel"},
    {"FatherSurname", "Upravljanjezuenci1", "FatherSurname", "Priimek", "FatherSurnameLabel"},
    {"StudentNumber", "Upravljanjezuenci1", "StudentPhoneNum", "Tel. št.", "StudentPhoneNumLabel"},
    {"AreaCode", "Upravljanjezuenci1", "MotherAreaCode", "Omr. sk.", "MotherAreaCodeLabel"},
    {"Country", "Upravljanjezuenci1", "StudentCountryCode", "Država", nullptr},
    {"Year", "Upravljanjezuenci1", "IzberiLetnik", "Letnik", "LetnikLabel"},
    {"CostsBySchool", "Upravljanjezuenci1", "StroskiSola", "Šola", nullptr},
    {"EmptyNumberIsWrong", "Upravljanjezuenci1", "StudentYesNo", "Napačna oblika telefonske številke", nullptr},
    {"TeacherField", "ClassMgmntMenuItem", "RazrednikEdit", "Razrednik", nullptr},
    {"DescriptionUnderItsLabel", "UpravljanjesSMSsporoili1", "OpisEdit", "Kratek opis", nullptr},
    {"KeyOfItsRow", "GatewaySettingsMenuItem", "HandshakeKey", "Ključ", nullptr},
    {"DateAfterItsCheckBox", "Pregledposlanihsporoil1", "DatumOd", "Obdobje od", nullptr},
    {"DateAfterItsLabel", "Pregledposlanihsporoil1", "DatumDo", "do", nullptr},
};

class AccessibleNamesTest : public ShellFixture, public ::testing::WithParamInterface<SpokenName> {
protected:
    // Runs look on the window that menuItem opens, as the user opens it.
    void InWindow(const char* menuItem, const std::function<void(QWidget&)>& look)
    {
        if (!menuItem) {
            look(Main());
            return;
        }
        bool opened = false;
        WhenModalShown(
            nullptr,
            [&](QDialog& window) {
                opened = true;
                look(window);
                RejectShownDialogs();
            },
            &Main());
        Find<QAction>(menuItem)->trigger();
        EXPECT_TRUE(opened) << menuItem;
    }
};

TEST_P(AccessibleNamesTest, TheControlIsSpokenByItsName)
{
    const SpokenName& test = GetParam();
    InWindow(test.menuItem, [&test](QWidget& window) {
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(test.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->accessibleName(), QString::fromUtf8(test.spoken));
        if (!test.buddyOf) return;
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(test.buddyOf));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), control);
    });
}

INSTANTIATE_TEST_SUITE_P(Controls, AccessibleNamesTest, ::testing::ValuesIn(kSpokenNames), CaseName());

TEST_F(AccessibleNamesTest, TheTickOfANumberOfTheRightFormIsSpoken)
{
    InWindow("Upravljanjezuenci1", [](QWidget& window) {
        auto* number = window.findChild<QLineEdit*>("StudentPhoneNum");
        auto* tick = window.findChild<QLabel*>("StudentYesNo");
        auto* add = window.findChild<QPushButton*>("DodajUcenca");
        ASSERT_NE(number, nullptr);
        ASSERT_NE(tick, nullptr);
        ASSERT_NE(add, nullptr);
        // A number is checked under its country and area code: a new student's.
        QTest::mouseClick(add, Qt::LeftButton);
        number->setText(QStringLiteral("345678"));
        EXPECT_EQ(tick->accessibleName(), "Pravilna oblika");
        number->setText(QStringLiteral("34"));
        EXPECT_EQ(tick->accessibleName(), "Napačna oblika telefonske številke");
    });
}

} // namespace

namespace {

// The counts under the editor are read after its name; they follow the text.
TEST_F(AccessibleNamesTest, TheEditorsCountsAreItsDescription)
{
    auto* editor = Find<QPlainTextEdit>("TipSporocilaMemo");
    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    QTest::keyClicks(editor, "Pozdrav");
    EXPECT_EQ(editor->accessibleDescription(), "Znakov: 7, SMSjev: 1");
}

TEST_F(AccessibleNamesTest, TheProgressBarIsNamedByItsCaption)
{
    SendingProgressDialog progress(&Main());
    auto* bar = progress.findChild<QProgressBar*>("Napredek");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->accessibleName(), "Sporočila, predana strežniku");
}

TEST_F(AccessibleNamesTest, TheHelpIsAWindow)
{
    HelpViewer viewer(&Main());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&viewer);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Window);
}

} // namespace
