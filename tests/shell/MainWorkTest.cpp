// The main window's working areas driven as a user would: class and student
// choice, "Izberi vse", the recipient list, "Pošlji!" and the message area.
#include "MainWindowDriver.h"
#include "CaseName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

QString Surname(int k)
{
    // Two digits keep the text order equal to the number order: Priimek02 comes before Priimek10,
    // whereas Priimek2 would come after it.
    return QStringLiteral("Priimek%1").arg(k, 2, 10, QLatin1Char('0'));
}

// The creation handler fills the areas in its order and ends at the first error:
// the recipient list, the message types, the class list. The first showing then
// still sets the send state.
struct StartupCase {
    const char* name;
    const char* breakage;
    int messageTypes;
    int classItems;
    int studentBoxes;
};

using CaseTable::PrintTo;

// A failing step leaves its own list empty and what came before it in place. With the templates
// broken the counts are 0, 0, 0; with the class list broken the message type is already in, hence
// 1, 0, 1. The second rename hits a column the recipient rows do without, since they show the
// class and the student's name.
const StartupCase kStartupCases[] = {
    {"TemplatesUnreadable", "ALTER TABLE Sporocila RENAME COLUMN ShortDesc TO Opis", 0, 0, 0},
    // The class list still shows the first class's students.
    {"ClassListUnreadable", "ALTER TABLE Class RENAME COLUMN TeacherName TO Razrednik", 1, 0, 1},
};

class StartupOrderTest : public MainWindowDriver, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupOrderTest, StopsAtTheFirstFailingStep)
{
    const qint64 classId = AddClass("1", "a", "Ana Kos");
    ListStudent(AddStudent({"Miha", "Zorman", classId, true}), 0);
    AddTemplate("Pozdrav", "Pozdravljeni!");
    // The breakage comes after the rows because AddTemplate() itself names the ShortDesc column,
    // and before Start() because the program must meet it while filling its window.
    db.Exec(GetParam().breakage);
    Start();

    // A single box shows that the filling ended at the first error. This has to be an ASSERT, as
    // first() must not be called on an empty list.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Napaka");
    EXPECT_EQ(ListRows(), QStringList({"1.a, Miha Zorman"}));
    EXPECT_EQ(Find<QComboBox>("TipSporocila")->count(), GetParam().messageTypes);
    EXPECT_EQ(Find<QComboBox>("ListRazredov")->count(), GetParam().classItems);
    EXPECT_EQ(StudentBoxes().size(), size_t(GetParam().studentBoxes));
    // Disabled kind boxes go with default mode, so they show that the send state was set although
    // the filling broke off.
    for (const char* kind : {"CBStudent", "CBFather", "CBMother"}) EXPECT_FALSE(Find<QCheckBox>(kind)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Breakages, StartupOrderTest, ::testing::ValuesIn(kStartupCases), CaseName());

// A class with one student, then a class of fifteen.
class StudentBoxesTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 small = AddClass("1", "a", "Ana Kos");
        AddStudent({"Miha", "Zorman", small});
        const qint64 large = AddClass("2", "a", "Bojan Černe");
        // Students go in from 15 down to 1, so boxes shown in the order of insertion would fail
        // the test; the surnames have to decide.
        for (int k = 15; k >= 1; --k) AddStudent({"Ime", Surname(k), large});
        Start();
    }
};

struct BoxPlaceCase {
    int k;
    QPoint topLeft;
};

TEST_F(StudentBoxesTest, ClassChoiceShowsItsStudentsInColumnsOfThirteen)
{
    ASSERT_EQ(StudentBoxes().size(), 1u);
    EXPECT_EQ(StudentBox(1)->text(), "Miha Zorman");

    ChooseEntry("ListRazredov", 1);
    ASSERT_EQ(StudentBoxes().size(), 15u);
    // The 14th stands at the top of the second column, 136 pixels to the right.
    const BoxPlaceCase places[] = {{1, {24, 24}}, {2, {24, 46}}, {13, {24, 288}}, {14, {160, 24}}, {15, {160, 46}}};
    // Boxes stand 22 pixels apart, so the 13th is at 24 + 12 * 22 = 288. The 15th is the second
    // box of the second column, at 24 + 136 = 160 and 24 + 22 = 46. A width of 132 leaves 4 pixels
    // before the next column.
    for (const BoxPlaceCase& place : places) {
        SCOPED_TRACE(place.k);
        QCheckBox* box = StudentBox(place.k);
        EXPECT_EQ(box->parentWidget(), Find<QGroupBox>("UcenciGroupBox"));
        EXPECT_EQ(box->geometry().topLeft(), place.topLeft);
        EXPECT_EQ(box->width(), 132);
        EXPECT_EQ(box->text(), "Ime " + Surname(place.k));
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(Find<QGroupBox>("UcenciGroupBox")->rect().contains(box->geometry()));
    }

    // The boxes of the class shown before are gone, not hidden.
    ChooseEntry("ListRazredov", 0);
    // findChildren() counts hidden boxes too. A leftover would also carry the same object name as
    // a new box, and StudentBox(1) could then return the wrong one.
    EXPECT_EQ(Find<QGroupBox>("UcenciGroupBox")->findChildren<QCheckBox*>().size(), 1);
    EXPECT_EQ(StudentBox(1)->text(), "Miha Zorman");
}

TEST_F(StudentBoxesTest, TypingIntoTheClassListShowsTheFirstClass)
{
    // The second class is chosen first; otherwise the first class's student would be shown already
    // and the test would prove nothing.
    ChooseEntry("ListRazredov", 1);
    QTest::keyClicks(Find<QComboBox>("ListRazredov")->lineEdit(), "x");
    ASSERT_EQ(StudentBoxes().size(), 1u);
    EXPECT_EQ(StudentBox(1)->text(), "Miha Zorman");
}

// Closing a record window reloads the class list: the class chosen before stays
// chosen while it exists; otherwise, and also when the list cannot be read, the
// first class's students are shown.
struct ReloadCase {
    const char* name;
    const char* change; // made while the record window was open
    int items;
    const char* chosen;
    int boxes;
    int errorBoxes;
};

// The added class 1. b moves the chosen 2. a from index 1 to index 2, so keeping the index would
// not be enough to pass. With the chosen class deleted or the list unreadable, the single box is
// that of the first class; in the unreadable case the list itself has no entries and no text.
const ReloadCase kReloadCases[] = {
    {"ChosenClassKept", "INSERT INTO Class (Year, Division, TeacherName) VALUES ('1', 'b', 'Cvetka Lah')", 3,
     "2. a, Bojan Černe", 15, 0},
    {"ChosenClassDeleted", "DELETE FROM Class WHERE Year = '2'", 1, "1. a, Ana Kos", 1, 0},
    {"ClassListUnreadable", "ALTER TABLE Class RENAME COLUMN TeacherName TO Razrednik", 0, "", 1, 1},
};

class ClassListReloadTest : public StudentBoxesTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ClassListReloadTest, KeepsTheChosenClassWhileItExists)
{
    ChooseEntry("ListRazredov", 1);
    ASSERT_EQ(StudentBoxes().size(), 15u);
    // The change goes straight to the database, and the window learns of it when the record window
    // closes. Clearing the box record afterwards leaves just the reload's own errors to be
    // counted.
    db.Exec(GetParam().change);
    MessageBox::ClearShownBoxes();
    Find<QDialog>("ClassManageForm")->done(QDialog::Accepted);

    EXPECT_EQ(Find<QComboBox>("ListRazredov")->count(), GetParam().items);
    EXPECT_EQ(Find<QComboBox>("ListRazredov")->currentText(), QString::fromUtf8(GetParam().chosen));
    EXPECT_EQ(StudentBoxes().size(), size_t(GetParam().boxes));
    EXPECT_EQ(MessageBox::ShownBoxes().size(), GetParam().errorBoxes);
    if (GetParam().boxes == 1) {
        EXPECT_EQ(StudentBox(1)->text(), "Miha Zorman");
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ClassListReloadTest, ::testing::ValuesIn(kReloadCases), CaseName());

TEST_F(StudentBoxesTest, AnotherClassLeavesIzberiVseAsItWasUntilTheNextBoxClick)
{
    ChooseEntry("ListRazredov", 1);
    Click(StudentBox(2));
    ASSERT_EQ(Find<QCheckBox>("CheckAll")->checkState(), Qt::PartiallyChecked);
    ChooseEntry("ListRazredov", 0);
    EXPECT_EQ(Find<QCheckBox>("CheckAll")->checkState(), Qt::PartiallyChecked);
    // The click makes the state be worked out anew from the boxes now shown: one student, ticked,
    // gives Checked.
    Click(StudentBox(1));
    EXPECT_EQ(Find<QCheckBox>("CheckAll")->checkState(), Qt::Checked);
}

// "Izberi vse" over a class of three.
struct SelectAllCase {
    const char* name;
    std::vector<int> boxClicks; // boxes clicked first, from 1
    int selectAllClicks;        // then clicks on "Izberi vse"
    std::vector<bool> ticked;
    Qt::CheckState state;
};

// The clicks on student boxes come before those on "Izberi vse". Box clicks {2, 2} tick and untick
// the same box, which leaves nothing ticked and the state unchecked. From the grayed state one
// click goes to all ticked, not to none.
const SelectAllCase kSelectAllCases[] = {
    {"OneBoxGrays", {1}, 0, {true, false, false}, Qt::PartiallyChecked},
    {"EveryBoxTicks", {1, 2, 3}, 0, {true, true, true}, Qt::Checked},
    {"LastBoxUntickedClears", {2, 2}, 0, {false, false, false}, Qt::Unchecked},
    {"ClickOnUntickedTicksAll", {}, 1, {true, true, true}, Qt::Checked},
    {"ClickOnTickedUnticksAll", {1, 2, 3}, 1, {false, false, false}, Qt::Unchecked},
    {"ClickOnGrayedTicksAll", {2}, 1, {true, true, true}, Qt::Checked},
    {"SecondClickUnticksAll", {}, 2, {false, false, false}, Qt::Unchecked},
};

class SelectAllTest : public MainWindowDriver, public ::testing::WithParamInterface<SelectAllCase> {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("1", "a", "Ana Kos");
        for (const char* surname : {"Arh", "Bizjak", "Cerar"}) AddStudent({"Ana", surname, classId});
        Start();
    }
};

TEST_P(SelectAllTest, FollowsTheStudentBoxesAndTicksThemAll)
{
    const SelectAllCase& test = GetParam();
    for (int k : test.boxClicks) Click(StudentBox(k));
    for (int click = 0; click < test.selectAllClicks; ++click) Click("CheckAll");
    const std::vector<QCheckBox*> boxes = StudentBoxes();
    ASSERT_EQ(boxes.size(), test.ticked.size());
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->isChecked(), test.ticked[i]) << i;
    EXPECT_EQ(Find<QCheckBox>("CheckAll")->checkState(), test.state);
}

INSTANTIATE_TEST_SUITE_P(Clicks, SelectAllTest, ::testing::ValuesIn(kSelectAllCases), CaseName());

// Two classes, added in the opposite of their order.
class AddToListTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        // Within 1. a the insertion order is reversed as well: Žagar, Kos, Horvat. In 3. b the
        // expected order is Zala Babić before Luka Novak, so sorting by first name would fail.
        const qint64 third = AddClass("3", "b", "Bojan Černe");
        AddStudent({"Zala", "Babić", third});
        AddStudent({"Luka", "Novak", third});
        const qint64 first = AddClass("1", "a", "Ana Kos");
        AddStudent({"Ana", "Žagar", first});
        AddStudent({"Eva", "Kos", first});
        AddStudent({"Nejc", "Horvat", first});
        AddTemplate("Pozdrav", "Pozdravljeni!");
        Start();
    }
};

TEST_F(AddToListTest, StudentsOfTwoClassesAreListedByClassAndNameAndOnceEach)
{
    // 3. b is added before 1. a, so its students have to move down when the second class is added.
    ChooseEntry("ListRazredov", 1); // 3. b
    Click("CheckAll");
    Click("FillTheListBox");
    ChooseEntry("ListRazredov", 0); // 1. a: Horvat, Kos, Žagar
    Click(StudentBox(1));
    Click(StudentBox(3));
    Click("FillTheListBox");
    // The boxes keep their ticks, so this adds Horvat and Žagar a second time.
    Click(StudentBox(2));
    Click("FillTheListBox");

    const QStringList expected = {"1.a, Nejc Horvat", "1.a, Eva Kos", "1.a, Ana Žagar", "3.b, Zala Babić",
                                  "3.b, Luka Novak"};
    EXPECT_EQ(ListRows(), expected);
    const QStringList stored = StoredList();
    // The rows must be stored without gaps, so stored[0] begins with "0:" and stored[4] with "4:".
    // The count is checked first because the loop reads five elements.
    ASSERT_EQ(stored.size(), 5);
    for (int position = 0; position < 5; ++position)
        EXPECT_TRUE(stored[position].startsWith(QString::number(position) + ':'));
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(StudentBox(k)->isChecked());
}

TEST_F(AddToListTest, AddingKeepsTheTextAndPutsTheMessageTypesBackToTheirPrompt)
{
    ChooseEntry("TipSporocila", 0);
    QTest::keyClicks(Find<QPlainTextEdit>("TipSporocilaMemo"), " Hvala.");
    const QString text = Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText();
    Click(StudentBox(1));
    Click("FillTheListBox");
    EXPECT_EQ(Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText(), text);
    // Index -1 with empty text means that no type is chosen. The template itself is still in the
    // list, hence the count of 1.
    EXPECT_EQ(Find<QComboBox>("TipSporocila")->currentIndex(), -1);
    EXPECT_TRUE(Find<QComboBox>("TipSporocila")->currentText().isEmpty());
    EXPECT_EQ(Find<QComboBox>("TipSporocila")->count(), 1);
}

TEST_F(AddToListTest, DatabaseErrorIsShownAndTheWindowGoesOn)
{
    // The table goes after Start(), so the message type is already in the list and the failure
    // comes when the choice reads the table.
    db.Exec("DROP TABLE Sporocila");
    ChooseEntry("TipSporocila", 0);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Napaka");
    EXPECT_TRUE(MessageBox::ShownBoxes().first().text.contains("Sporocila"))
        << MessageBox::ShownBoxes().first().text.toStdString();
    // The add runs its renumbering before the refresh meets the missing table again.
    Click(StudentBox(1));
    Click("FillTheListBox");
    EXPECT_EQ(ListRows(), QStringList({"1.a, Nejc Horvat"}));
    EXPECT_EQ(MessageBox::ShownBoxes().size(), 2);
}

// Five listed students and, in the middle, a row whose student was deleted since.
struct RemoveCase {
    const char* name;
    // Zero-based rows in the order they are clicked; {4, 0} clicks the last row first, so the
    // removal may not rely on rising order.
    std::vector<int> selected;
    std::vector<int> remaining; // the former rows that stay, in order
};

const RemoveCase kRemoveCases[] = {
    {"RowsOneAndThree", {1, 3}, {0, 2, 4}},
    {"FirstAndLast", {4, 0}, {1, 2, 3}},
    {"NoneSelected", {}, {0, 1, 2, 3, 4}},
    {"EveryRow", {0, 1, 2, 3, 4}, {}},
};

class RemoveFromListTest : public MainWindowDriver, public ::testing::WithParamInterface<RemoveCase> {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("1", "a", "Ana Kos");
        const char* surnames[] = {"Arh", "Bizjak", "Cerar", "Dolenc", "Erjavec"};
        int position = 0;
        for (const char* surname : surnames) {
            const qint64 studentId = AddStudent({"Ana", surname, classId});
            students << studentId;
            rows << QStringLiteral("1.a, Ana %1").arg(QLatin1String(surname));
            ListStudent(studentId, position++);
            // After Arh and Bizjak position is 2, so the id 9999 takes position 2 and the last
            // three students get 3, 4 and 5. The condition holds once, as this insertion itself
            // raises position to 3.
            if (position == 2) ListStudent(9999, position++);
        }
        Start();
    }

    QList<qint64> students;
    QStringList rows;
};

TEST_F(RemoveFromListTest, RowsOfDeletedStudentsAreDroppedAtStart)
{
    // Stored positions 0, 1, 3, 4, 5 become 0 to 4: dropping the missing student's row closes the
    // gap in the table as well as on screen.
    EXPECT_EQ(ListRows(), rows);
    const QStringList expected = {QStringLiteral("0:%1").arg(students[0]), QStringLiteral("1:%1").arg(students[1]),
                                  QStringLiteral("2:%1").arg(students[2]), QStringLiteral("3:%1").arg(students[3]),
                                  QStringLiteral("4:%1").arg(students[4])};
    EXPECT_EQ(StoredList(), expected);
}

TEST_P(RemoveFromListTest, RemovesTheSelectedRowsAndClosesTheGaps)
{
    SelectListRows(GetParam().selected);
    Click("OdstraniIzbrane");
    QStringList expectedRows;
    QStringList expectedStored;
    for (int former : GetParam().remaining) {
        // The size is taken before the row is appended, so it is the new position. For {0, 2, 4}
        // this gives positions 0, 1 and 2 to the former rows 0, 2 and 4.
        expectedStored << QStringLiteral("%1:%2").arg(expectedRows.size()).arg(students[former]);
        expectedRows << rows[former];
    }
    EXPECT_EQ(ListRows(), expectedRows);
    EXPECT_EQ(StoredList(), expectedStored);
}

INSTANTIATE_TEST_SUITE_P(Selections, RemoveFromListTest, ::testing::ValuesIn(kRemoveCases), CaseName());

TEST_F(RemoveFromListTest, OdstraniVseEmptiesTheListAndDisablesSending)
{
    QTest::keyClicks(Find<QPlainTextEdit>("TipSporocilaMemo"), "Pozdravljeni");
    // The listed students carry no send flags, so default mode would keep "Pošlji!" disabled.
    // Leaving it and ticking CBStudent enables the button, and the emptied list is then the one
    // thing changed before it is found disabled.
    Click("CBBase");
    Click("CBStudent");
    ASSERT_TRUE(Find<QPushButton>("Poslji")->isEnabled());
    Click("OdstraniVse");
    EXPECT_TRUE(ListRows().isEmpty());
    EXPECT_TRUE(StoredList().isEmpty());
    EXPECT_FALSE(Find<QPushButton>("Poslji")->isEnabled());
}

// "Pošlji!" with one listed (or not listed) student whose only send flag is the father's.
struct SendStateCase {
    const char* name;
    bool fatherFlag;
    bool listed;
    const char* text;
    std::vector<const char*> kindClicks; // "CBBase" leaves default mode
    bool enabled;
};

// Each disabled case lacks one condition: a list, a text or a recipient. ExplicitNoneTicked shows
// that the stored flag does not count outside default mode, and ExplicitFather that a tick is
// enough without the flag. BackToDefault clicks CBBase twice, so the stored flag decides again,
// and it is off.
const SendStateCase kSendStateCases[] = {
    {"DefaultFlagsOff", false, true, "Pozdrav", {}, false},
    {"DefaultFathersFlag", true, true, "Pozdrav", {}, true},
    {"DefaultWithoutText", true, true, "", {}, false},
    {"DefaultEmptyList", true, false, "Pozdrav", {}, false},
    {"ExplicitNoneTicked", true, true, "Pozdrav", {"CBBase"}, false},
    {"ExplicitFather", false, true, "Pozdrav", {"CBBase", "CBFather"}, true},
    {"ExplicitFatherWithoutText", false, true, "", {"CBBase", "CBFather"}, false},
    {"ExplicitFatherEmptyList", false, false, "Pozdrav", {"CBBase", "CBFather"}, false},
    {"BackToDefault", false, true, "Pozdrav", {"CBBase", "CBFather", "CBBase"}, false},
};

class SendStateTest : public MainWindowDriver, public ::testing::WithParamInterface<SendStateCase> {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        TestStudent student{"Ana", "Arh", AddClass("1", "a", "Ana Kos")};
        student.sendToFather = GetParam().fatherFlag;
        const qint64 studentId = AddStudent(student);
        // An unlisted student is still in the database, so the empty-list cases depend on the
        // recipient list and not on missing students.
        if (GetParam().listed) ListStudent(studentId, 0);
        Start();
    }
};

TEST_P(SendStateTest, PosljiNeedsAListARecipientAndAText)
{
    const SendStateCase& test = GetParam();
    QTest::keyClicks(Find<QPlainTextEdit>("TipSporocilaMemo"), test.text);
    for (const char* kind : test.kindClicks) Click(kind);
    EXPECT_EQ(Find<QPushButton>("Poslji")->isEnabled(), test.enabled);
    const bool defaultMode = Find<QCheckBox>("CBBase")->isChecked();
    for (QCheckBox* kind : {Find<QCheckBox>("CBStudent"), Find<QCheckBox>("CBFather"), Find<QCheckBox>("CBMother")}) {
        EXPECT_EQ(kind->isEnabled(), !defaultMode);
        // Going back to default mode also clears the ticks; BackToDefault, which had CBFather
        // ticked, is the case that checks it.
        if (defaultMode) {
            EXPECT_FALSE(kind->isChecked());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SendStateTest, ::testing::ValuesIn(kSendStateCases), CaseName());

// The stored send flags are read again once a record window may have changed them.
TEST_F(MainWindowDriver, ClosingARecordWindowReadsTheSendFlagsAgain)
{
    const qint64 studentId = AddStudent({"Ana", "Arh", AddClass("1", "a", "Ana Kos")});
    ListStudent(studentId, 0);
    Start();
    QTest::keyClicks(Find<QPlainTextEdit>("TipSporocilaMemo"), "Pozdrav");
    ASSERT_FALSE(Find<QPushButton>("Poslji")->isEnabled());

    // The flag is set without the window's knowledge, and list and text are already in place, so
    // closing the dialog is what has to enable the button.
    db.Exec(QStringLiteral("UPDATE Student SET SendToMother = 1 WHERE ID = %1").arg(studentId));
    Find<QDialog>("StudentManageForm")->done(QDialog::Accepted);
    EXPECT_TRUE(Find<QPushButton>("Poslji")->isEnabled());
}

// Two templates; names of 6 and 12 letters when the students are listed.
class MessageAreaTest : public MainWindowDriver {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("1", "a", "Ana Kos");
        listed = {AddStudent({"Ana", "Kos", classId}), AddStudent({"Tjaša", "Kovačič", classId})};
        // Templates are listed by description and not in the order added: index 0 is Odsotnost,
        // index 1 is Vabilo.
        AddTemplate("Vabilo", "Vabimo vas -jutri-.");
        AddTemplate("Odsotnost", "-ucenec- -danes-");
    }

    std::vector<qint64> listed;
};

struct TemplateCountCase {
    const char* name;
    bool listed;
    const char* characters;
};

// "-ucenec- -danes-" is 16 long: -ucenec- adds -8 with an empty list, -1 to 5 with
// names of 6 to 12 letters; -danes- adds 11.
const TemplateCountCase kTemplateCountCases[] = {
    {"EmptyList", false, "Znakov: 19"},
    {"TwoStudents", true, "Znakov: od 26 do 32"},
};

class TemplateCountTest : public MessageAreaTest, public ::testing::WithParamInterface<TemplateCountCase> {};

TEST_P(TemplateCountTest, ChoosingATemplateFillsTheEditorAndCounts)
{
    if (GetParam().listed)
        for (size_t i = 0; i < listed.size(); ++i) ListStudent(listed[i], int(i));
    Start();
    EXPECT_TRUE(Find<QLabel>("stZnakov")->text().isEmpty());
    ChooseEntry("TipSporocila", 0); // Odsotnost
    EXPECT_EQ(Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText(), "-ucenec- -danes-");
    // A name counts with its space, so 6 and 12 letters make 7 and 13 characters in place of the 8
    // of -ucenec-. That gives 16 - 1 + 11 = 26 and 16 + 5 + 11 = 32; with nobody listed it is 16 -
    // 8 + 11 = 19.
    EXPECT_EQ(Find<QLabel>("stZnakov")->text(), GetParam().characters);
    EXPECT_EQ(Find<QLabel>("stSMSjev")->text(), "SMSjev: 1");
}

INSTANTIATE_TEST_SUITE_P(Lists, TemplateCountTest, ::testing::ValuesIn(kTemplateCountCases), CaseName());

TEST_F(MessageAreaTest, EditingRecountsWithLineBreaksAsTwo)
{
    Start();
    ChooseEntry("TipSporocila", 1); // Vabilo: 19 + 11
    ASSERT_EQ(Find<QLabel>("stZnakov")->text(), "Znakov: 30");
    QTest::keyClick(Find<QPlainTextEdit>("TipSporocilaMemo"), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(Find<QPlainTextEdit>("TipSporocilaMemo"), Qt::Key_Return);
    QTest::keyClicks(Find<QPlainTextEdit>("TipSporocilaMemo"), "Hvala");
    // The 30 from before, two for the line break and five for "Hvala" make 37.
    EXPECT_EQ(Find<QLabel>("stZnakov")->text(), "Znakov: 37");
    // Choosing a type replaces whatever the editor held.
    ChooseEntry("TipSporocila", 1);
    // The same type is chosen a second time, and that alone throws the added line away.
    EXPECT_EQ(Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText(), "Vabimo vas -jutri-.");
}

// Every change of the list measures the names anew before the text is recounted.
TEST_F(MessageAreaTest, ChangesOfTheListRecountWithTheNamesNowListed)
{
    Start();
    QTest::keyClicks(Find<QPlainTextEdit>("TipSporocilaMemo"), "-ucenec-");
    // With an empty list -ucenec- counts as nothing: 8 - 8 = 0.
    ASSERT_EQ(Find<QLabel>("stZnakov")->text(), "Znakov: 0");
    Click("CheckAll");
    Click("FillTheListBox"); // Ana Kos (6 letters), Tjaša Kovačič (12)
    // 7 and 13 are the lengths of the two names with their spaces. With one name left, as below,
    // shortest and longest agree and a single number is shown.
    EXPECT_EQ(Find<QLabel>("stZnakov")->text(), "Znakov: od 7 do 13");
    SelectListRows({0});
    Click("OdstraniIzbrane");
    EXPECT_EQ(Find<QLabel>("stZnakov")->text(), "Znakov: 13");
    Click("OdstraniVse");
    EXPECT_EQ(Find<QLabel>("stZnakov")->text(), "Znakov: 0");
    EXPECT_EQ(Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText(), "-ucenec-");
}

TEST_F(MessageAreaTest, TypingIntoTheTypeListTakesTheFirstTemplate)
{
    Start();
    // V begins Vabilo, yet the first entry, Odsotnost, is taken: the typed letter does not decide
    // which template is used.
    QTest::keyClicks(Find<QComboBox>("TipSporocila")->lineEdit(), "V");
    EXPECT_EQ(Find<QPlainTextEdit>("TipSporocilaMemo")->toPlainText(), "-ucenec- -danes-");
}

} // namespace
