// The working areas of the main window, laid out at their places in the client
// area. Each area is built here empty; its handlers live with its operations.
#include "shell/MainUnit.h"

#include "widgets/MakeControl.h"
#include "widgets/Pictures.h"
#include "widgets/Windows1250TextEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Plain text is forced because a QLabel otherwise guesses the format, and text that looks like
// markup would be rendered as such.
QLabel* MakeCountLabel(const char* name, QRect place, QWidget* parent)
{
    auto* label = Make<QLabel>(name, place, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The left column starts here: each area spans x 8 to 281 and leaves 6 pixels below it. This box
// ends at 56 + 50 = 106 and the recipient list starts at 112, so a change of height moves the
// areas below.
void TMainForm::BuildClassArea()
{
    RazredGroupBox = Make<QGroupBox>("RazredGroupBox", {8, 56, 273, 50}, m_client, QStringLiteral("Izberite razred"));
    ListRazredov = MakePromptedComboBox("ListRazredov", {10, 20, 253, 24}, QStringLiteral("Izberite šolski razred"),
                                        RazredGroupBox);
}

// The right column starts at x 288, 7 pixels after the left one ends, and reaches 288 + 476 = 764,
// where the exit area ends too.
void TMainForm::BuildStudentArea()
{
    // Exactly 313 high: the student check boxes fill it in columns of thirteen.
    UcenciGroupBox = Make<QGroupBox>("UcenciGroupBox", {288, 56, 476, 313}, m_client,
                                     QStringLiteral("Izberite učence razreda in jih dodajte v seznam"));

    // The panel sits 3 pixels under the student box: 56 + 313 = 369, then 372. It is a child of
    // the client area, not of the box, so the check boxes have the box to themselves.
    UcenciPanel = MakePanel("UcenciPanel", {288, 372, 476, 30}, m_client);
    CheckAll = Make<QCheckBox>("CheckAll", {10, 4, 160, 22}, UcenciPanel, QStringLiteral("Izberi vse"));
    // The third state can show a partly ticked class. In Qt a user's click also steps through that
    // state, so a click handler can meet it.
    CheckAll->setTristate(true);
    FillTheListBox = Make<QPushButton>("FillTheListBox", {318, 2, 154, 26}, UcenciPanel, QStringLiteral("Dodaj v seznam"));
    // The icon size is set to match the picture, or the style's default size would apply.
    FillTheListBox->setIcon(PictureIcon(Picture::LeftBlue, 16));
    FillTheListBox->setIconSize(QSize(16, 16));
}

void TMainForm::BuildRecipientListArea()
{
    ClassGroupBox = Make<QGroupBox>("ClassGroupBox", {8, 112, 273, 180}, m_client,
                                    QStringLiteral("Učenci, ki bodo prejeli SMS sporočilo"));
    // Extended selection lets several rows be marked with Ctrl or Shift and removed together.
    SeznamIzbranih = Make<QListWidget>("SeznamIzbranih", {10, 22, 253, 114}, ClassGroupBox);
    SeznamIzbranih->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // Places inside the panel count from its own corner: the buttons cover 4 to 124 and 129 to 249
    // of its 253 pixels.
    ClassPanel = MakePanel("ClassPanel", {10, 140, 253, 34}, ClassGroupBox);
    OdstraniIzbrane = Make<QPushButton>("OdstraniIzbrane", {4, 4, 120, 26}, ClassPanel, QStringLiteral("Odstrani izbrane"));
    OdstraniVse = Make<QPushButton>("OdstraniVse", {129, 4, 120, 26}, ClassPanel, QStringLiteral("Odstrani vse"));
}

// The box ends at 298 + 205 = 503, level with the bottom row of the right column (408 + 95).
void TMainForm::BuildMessageArea()
{
    SporociloGroupBox = Make<QGroupBox>("SporociloGroupBox", {8, 298, 273, 205}, m_client,
                                        QStringLiteral("Upravljanje s tipom sporočila in besedilom"));
    TipSporocila = MakePromptedComboBox("TipSporocila", {10, 22, 253, 24}, QStringLiteral("Izberite tip sporočila"),
                                        SporociloGroupBox);
    TipSporocilaMemo = Make<Windows1250TextEdit>("TipSporocilaMemo", {10, 50, 253, 124}, SporociloGroupBox);
    // The two labels share the line under the editor; the second ends at 154 + 109 = 263, the
    // editor's right edge.
    stZnakov = MakeCountLabel("stZnakov", {10, 178, 140, 20}, SporociloGroupBox);
    stSMSjev = MakeCountLabel("stSMSjev", {154, 178, 109, 20}, SporociloGroupBox);
}

void TMainForm::BuildRecipientKindArea()
{
    SendMSGGroupBox = Make<QGroupBox>("SendMSGGroupBox", {288, 408, 241, 95}, m_client, QStringLiteral("Prejemnik"));
    CBBase = Make<QCheckBox>("CBBase", {12, 24, 200, 22}, SendMSGGroupBox, QStringLiteral("Privzeto"));
    // The default kind is ticked from the start. setChecked emits toggled but not clicked, so it
    // does not count as a user's click.
    CBBase->setChecked(true);
    CBStudent = Make<QCheckBox>("CBStudent", {12, 56, 78, 22}, SendMSGGroupBox, QStringLiteral("Učenec"));
    CBFather = Make<QCheckBox>("CBFather", {94, 56, 62, 22}, SendMSGGroupBox, QStringLiteral("Oče"));
    CBMother = Make<QCheckBox>("CBMother", {160, 56, 72, 22}, SendMSGGroupBox, QStringLiteral("Mati"));
}

void TMainForm::BuildSendingArea()
{
    PosljiGroupBox = Make<QGroupBox>("PosljiGroupBox", {536, 408, 105, 95}, m_client, QStringLiteral("Pošiljanje"));
    Poslji = Make<QPushButton>("Poslji", {8, 26, 89, 56}, PosljiGroupBox, QStringLiteral("Pošlji!"));
    // Right to left puts the picture after the caption.
    Poslji->setLayoutDirection(Qt::RightToLeft);
    Poslji->setIcon(PictureIcon(Picture::SendBlue, 24));
    Poslji->setIconSize(QSize(24, 24));
    // Sending starts disabled, as the list and the message are still empty when the areas are
    // built.
    Poslji->setEnabled(false);
}

void TMainForm::BuildExitArea()
{
    GroupBox1 = Make<QGroupBox>("GroupBox1", {648, 408, 116, 95}, m_client, QStringLiteral("Izhod"));
    BitBtn1 = Make<QPushButton>("BitBtn1", {8, 26, 100, 56}, GroupBox1, QStringLiteral("Zapri"));
    BitBtn1->setIcon(PictureIcon(Picture::Exit, 24));
    BitBtn1->setIconSize(QSize(24, 24));
}
