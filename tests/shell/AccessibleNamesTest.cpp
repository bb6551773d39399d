// What a screen reader says for the controls: the tooltip of a tool button, the
// label of a field, the text of a radio button or check box, and the form of a
// phone number in words.
#include "ShellFixture.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

struct SpokenName {
    const char* control;
    const char* name;
    const char* buddyOf; // the label whose buddy the control is; nullptr: none
};

const SpokenName kMainWindow[] = {
    {"SpeedButton6", "Izhod iz programa", nullptr},
    {"SpeedButton1", "Upravljanje z razredi", nullptr},
    {"SpeedButton10", "Pregled poslanih sporočil", nullptr},
    {"CBBase", "Privzeto", nullptr},
    {"CBMother", "Mati", nullptr},
};

const SpokenName kStudentWindow[] = {
    {"StudentName", "Ime", "StudentNameLabel"},
    {"StudentSurname", "Priimek", "StudentSurnameLabel"},
    {"FatherName", "Ime", "FatherNameLabel"},
    {"StudentPhoneNum", "Tel. št.", "StudentPhoneNumLabel"},
    {"IzberiLetnik", "Letnik", "LetnikLabel"},
    {"StudentYesNo", "Napačna oblika telefonske številke", nullptr},
};

void ExpectSpokenNames(QWidget& window, const SpokenName* names, size_t count)
{
    for (size_t k = 0; k < count; ++k) {
        SCOPED_TRACE(names[k].control);
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(names[k].control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->accessibleName(), QString::fromUtf8(names[k].name));
        if (!names[k].buddyOf) continue;
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(names[k].buddyOf));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), control);
    }
}

TEST_F(ShellFixture, MainWindowControlsHaveSpokenNames)
{
    ExpectSpokenNames(Main(), kMainWindow, std::size(kMainWindow));
}

TEST_F(ShellFixture, StudentWindowFieldsAreNamedByTheirLabels)
{
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            ExpectSpokenNames(*window, kStudentWindow, std::size(kStudentWindow));
            auto* number = window->findChild<QLineEdit*>("StudentPhoneNum");
            auto* tick = window->findChild<QLabel*>("StudentYesNo");
            if (number && tick) {
                number->setText(QStringLiteral("345678"));
                EXPECT_EQ(tick->accessibleName(), "Pravilna oblika");
            }
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
    });
    Find<QAction>("Upravljanjezuenci1")->trigger();
    EXPECT_TRUE(opened);
}

} // namespace
