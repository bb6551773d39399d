/*
 * Checks the controls of the main window as they stand after the start: names, parents, captions,
 * places and first states. The table kControls drives the first test, which looks each control up
 * by its object name; the other two test fixed places and the settings of single controls. The
 * tests only read the window, so a control that is renamed or moved to another parent must be
 * changed in the table too.
 */
#include "ShellFixture.h"

#include "widgets/Windows1250TextEdit.h"
#include "widgets/Windows1250Validator.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The client area below the menu when the window is 780 by 565 outside with a
// usual frame (a title bar of about 30 and borders of 4) and a menu of about 22.
const QRect kTypicalClientArea(0, 0, 772, 509);

// An empty parent means that the control lies directly on the central widget. The texts are UTF-8.
struct ControlCase {
    const char* name;
    const char* parent;
    const char* caption; // title, text or prompt; empty: none
};

const ControlCase kControls[] = {
    {"RazredGroupBox", "", "Izberite razred"},
    {"ListRazredov", "RazredGroupBox", "Izberite šolski razred"},
    {"ClassGroupBox", "", "Učenci, ki bodo prejeli SMS sporočilo"},
    {"SeznamIzbranih", "ClassGroupBox", ""},
    {"ClassPanel", "ClassGroupBox", ""},
    {"OdstraniIzbrane", "ClassPanel", "Odstrani izbrane"},
    {"OdstraniVse", "ClassPanel", "Odstrani vse"},
    {"SporociloGroupBox", "", "Upravljanje s tipom sporočila in besedilom"},
    {"TipSporocila", "SporociloGroupBox", "Izberite tip sporočila"},
    {"TipSporocilaMemo", "SporociloGroupBox", ""},
    {"stZnakov", "SporociloGroupBox", ""},
    {"stSMSjev", "SporociloGroupBox", ""},
    {"UcenciGroupBox", "", "Izberite učence razreda in jih dodajte v seznam"},
    {"UcenciPanel", "", ""},
    {"CheckAll", "UcenciPanel", "Izberi vse"},
    {"FillTheListBox", "UcenciPanel", "Dodaj v seznam"},
    {"SendMSGGroupBox", "", "Prejemnik"},
    {"CBBase", "SendMSGGroupBox", "Privzeto"},
    {"CBStudent", "SendMSGGroupBox", "Učenec"},
    {"CBFather", "SendMSGGroupBox", "Oče"},
    {"CBMother", "SendMSGGroupBox", "Mati"},
    {"PosljiGroupBox", "", "Pošiljanje"},
    {"Poslji", "PosljiGroupBox", "Pošlji!"},
    {"GroupBox1", "", "Izhod"},
    {"BitBtn1", "GroupBox1", "Zapri"},
};

// The kinds tried do not derive from one another, so the order of the casts does not matter; push
// buttons and check boxes both come under QAbstractButton. Other widgets, such as lists and
// panels, give a null string, which compares equal to the empty caption in the table.
QString CaptionOf(const QWidget* control)
{
    if (auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    // A combo box has a line edit only while it is editable, so this counts on the prompted boxes
    // being so.
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->lineEdit()->placeholderText();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    return {};
}

using WorkingAreasTest = ShellFixture;

TEST_F(WorkingAreasTest, EveryControlHasItsNameCaptionAndPlace)
{
    const QWidget* client = Main().centralWidget();
    for (const ControlCase& expected : kControls) {
        SCOPED_TRACE(expected.name);
        auto* control = Main().findChild<QWidget*>(expected.name);
        ASSERT_NE(control, nullptr);
        const QWidget* parent = control->parentWidget();
        if (*expected.parent) EXPECT_EQ(parent->objectName(), expected.parent);
        else EXPECT_EQ(parent, client);
        EXPECT_EQ(CaptionOf(control), QString::fromUtf8(expected.caption));
        // Nothing sticks out of what holds it, nor out of the client area.
        EXPECT_TRUE(QRect(QPoint(), parent->size()).contains(control->geometry()));
        // geometry() is relative to the parent, so for a nested control it says nothing about the
        // window. mapTo() carries the corner over to the central widget, where the client area is
        // measured.
        EXPECT_TRUE(kTypicalClientArea.contains(QRect(control->mapTo(client, QPoint()), control->size())));
    }
}

TEST_F(WorkingAreasTest, AreasKeepThePlacesTheHelpPanelsAndStudentBoxesRelyOn)
{
    EXPECT_EQ(Find<QGroupBox>("RazredGroupBox")->geometry(), QRect(8, 56, 273, 50));
    // Reaches to 536 + 105 = 641 across and 408 + 95 = 503 down, which leaves 6 pixels below it in
    // the typical client area of 772 by 509.
    EXPECT_EQ(Find<QGroupBox>("PosljiGroupBox")->geometry(), QRect(536, 408, 105, 95));
    EXPECT_EQ(Find<QGroupBox>("UcenciGroupBox")->height(), 313);
    QList<QWidget*> areas;
    // These eight have no parent named in kControls, so they are siblings on the central widget
    // and their geometries can be compared directly. An area added to the window belongs in this
    // list as well.
    for (const char* name : {"RazredGroupBox", "ClassGroupBox", "SporociloGroupBox", "UcenciGroupBox", "UcenciPanel",
                             "SendMSGGroupBox", "PosljiGroupBox", "GroupBox1"})
        areas << Find<QWidget>(name);
    const int delimiterTop = Find<QFrame>("Delimiter")->y();
    for (QWidget* area : areas) {
        EXPECT_GT(area->y(), delimiterTop) << area->objectName().toStdString();
        for (QWidget* other : areas)
            if (other != area) {
                // Areas may touch but not share a pixel: one that ends at x 281 and one that
                // begins there do not intersect. Each pair is met twice, once from either side.
                EXPECT_FALSE(area->geometry().intersects(other->geometry()))
                    << area->objectName().toStdString() << " " << other->objectName().toStdString();
            }
    }
}

TEST_F(WorkingAreasTest, ControlsStartEmptyInTheirKinds)
{
    for (const char* name : {"ListRazredov", "TipSporocila"}) {
        auto* prompted = Find<QComboBox>(name);
        EXPECT_TRUE(prompted->isEditable());
        // The cast gives null both for no validator and for one of another class, so either fails
        // here.
        EXPECT_NE(qobject_cast<const Windows1250Validator*>(prompted->lineEdit()->validator()), nullptr);
    }
    EXPECT_NE(Find<Windows1250TextEdit>("TipSporocilaMemo"), nullptr);
    EXPECT_EQ(Find<QListWidget>("SeznamIzbranih")->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(Find<QListWidget>("SeznamIzbranih")->count(), 0);
    EXPECT_TRUE(Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText().isEmpty());
    EXPECT_TRUE(Find<QCheckBox>("CheckAll")->isTristate());
    EXPECT_TRUE(Find<QCheckBox>("CBBase")->isChecked());
    for (const char* kind : {"CBStudent", "CBFather", "CBMother"}) EXPECT_FALSE(Find<QCheckBox>(kind)->isChecked());
    for (const char* name : {"stZnakov", "stSMSjev"}) {
        auto* count = Find<QLabel>(name);
        // Left at its default, a label guesses from the text whether it is rich text.
        EXPECT_EQ(count->textFormat(), Qt::PlainText);
        // Tests the horizontal flag alone, so the vertical alignment is left free.
        EXPECT_TRUE(count->alignment() & Qt::AlignRight);
    }
    EXPECT_FALSE(Find<QPushButton>("FillTheListBox")->icon().isNull());
    auto* poslji = Find<QPushButton>("Poslji");
    EXPECT_FALSE(poslji->icon().isNull());
    // The picture of "Pošlji!" follows its caption.
    EXPECT_EQ(poslji->layoutDirection(), Qt::RightToLeft);
}

} // namespace
