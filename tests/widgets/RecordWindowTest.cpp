/*
 * Drives a RecordWindow through browsing, editing, adding, saving, cancelling, deleting and
 * closing, using a small subclass that keeps its one record in memory. Clicks and keys go to the
 * real controls; the base class then calls the overridden hooks, which change the record, count
 * their calls or throw when a flag asks for it. Tests compare the mode, the stored record, the
 * counters and the recorded message boxes. Controls() condenses which controls are usable into one
 * string, so a mode can be checked in a single comparison.
 */
#include "records/RecordGone.h"
#include "widgets/FormControls.h"
#include "widgets/MessageBox.h"
#include "widgets/RecordWindow.h"
#include "CaseName.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A record window of two fields over one record kept in memory.
class TwoFieldWindow : public RecordWindow {
public:
    // The controls must exist before SetModeTable and the connections, which take their pointers.
    // Each change to a field's text calls ApplySaveRule, so the save button follows the typing.
    explicit TwoFieldWindow(QWidget* mainWindow)
        : RecordWindow(mainWindow, QStringLiteral("Dve polji"), QSize(420, 220), Placement::OverMainWindow)
    {
        m_first = MakeTextField("FirstField", {8, 8, 150, 22}, this);
        m_second = MakeTextField("SecondField", {8, 36, 150, 22}, this);
        m_edit = MakeButton("EditButton", {8, 64, 150, 28}, QStringLiteral("Uredi"), this);
        m_add = MakeButton("AddButton", {8, 96, 150, 28}, QStringLiteral("Dodaj"), this);
        AddManagePanel("TwoFieldPanel", {166, 8, 150, 100}, {"DeleteButton", QStringLiteral("Briši")});
        AddBackArea(QStringLiteral("Konec"), QStringLiteral("Nazaj"), false);
        SetModeTable({Switch(m_first, WhileChanging), Switch(m_second, WhileChanging), Switch(m_edit, InBrowse),
                      Switch(m_add, InBrowse)});
        // The one record is always the chosen one.
        connect(m_edit, &QPushButton::clicked, this, [this] { StartEdit(0); });
        connect(m_add, &QPushButton::clicked, this, &TwoFieldWindow::StartAdd);
        for (QLineEdit* field : {m_first, m_second})
            connect(field, &QLineEdit::textChanged, this, &TwoFieldWindow::ApplySaveRule);
    }

    // What a save writes and what the fields are filled from; a cancelled or failed change must
    // leave it as it was.
    QStringList stored{"Ana", "Kos"};
    int added = 0;
    int deleted = 0;
    int shownAgain = 0;
    int dropped = 0;
    // Set by a test to make the next saves throw; saveFails is looked at before recordGone.
    bool saveFails = false;
    bool recordGone = false;
    int listsRead = 0;

protected:
    // Both fields must hold something, which is why an edit starts saveable and an add, with its
    // cleared fields, does not.
    bool SaveAllowed() const override { return !m_first->text().isEmpty() && !m_second->text().isEmpty(); }
    void FocusFirstField() override { m_first->setFocus(); }
    void ShowNewRecord() override
    {
        m_first->clear();
        m_second->clear();
    }
    void RefreshData() override
    {
        EnterMode(RecordMode::Browse);
        ShowFields();
    }
    // Both throws come before anything is counted, stored or switched, so a failed save leaves the
    // record and the mode untouched. The mode is read before EnterMode, since afterwards an add
    // could not be told from an edit.
    void SaveRecord() override
    {
        if (saveFails) throw std::runtime_error("Shranjevanje ni uspelo.");
        if (recordGone) throw RecordGone(RecordKind::Template);
        if (Mode() == RecordMode::Add) ++added;
        stored = {m_first->text(), m_second->text()};
        EnterMode(RecordMode::Browse);
    }
    void DeleteRecord() override
    {
        ++deleted;
        EnterMode(RecordMode::Browse);
    }
    void ShowStoredRecord() override
    {
        ++shownAgain;
        ShowFields();
    }
    // Goes through ShowStoredRecord, so dropping a new record raises shownAgain as well as
    // dropped.
    void DropNewRecord() override
    {
        ++dropped;
        ShowStoredRecord();
    }
    void ReadListAgain(RecordKind) override { ++listsRead; }

private:
    void ShowFields()
    {
        m_first->setText(stored.at(0));
        m_second->setText(stored.at(1));
    }

    QLineEdit* m_first;
    QLineEdit* m_second;
    QPushButton* m_edit;
    QPushButton* m_add;
};

class RecordWindowTest : public ::testing::Test {
protected:
    // The list of boxes is shared by all tests and must be emptied before each. FormCreate runs
    // before the window is shown, and the test waits until it is on screen so that clicks and
    // focus can work.
    void SetUp() override
    {
        MessageBox::ClearShownBoxes();
        window.FormCreate();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget* Find(const char* name) { return window.findChild<QWidget*>(QString::fromLatin1(name)); }
    bool Enabled(const char* name) { return Find(name)->isEnabled(); }
    void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
    // The cast is unchecked, so the name must belong to a line edit that exists.
    QString Text(const char* name) { return static_cast<QLineEdit*>(Find(name))->text(); }
    void Type(const char* name, const char* text)
    {
        // Selecting all first makes the typed keys replace the old text. An empty text has no keys
        // to send, so the selection is removed with Delete instead.
        static_cast<QLineEdit*>(Find(name))->selectAll();
        if (*text) QTest::keyClicks(Find(name), text);
        else QTest::keyClick(Find(name), Qt::Key_Delete);
    }
    // What the user can do now, one letter a control: fields, edit, add, delete,
    // save, cancel, close, and whether the change buttons are in view.
    std::string Controls()
    {
        std::string state;
        for (const char* name : {"FirstField", "SecondField", "EditButton", "AddButton", "DeleteButton",
                                 "ShraniSpremembe", "PrekliciSpremembe", "BackToMain"})
            state += Enabled(name) ? '1' : '0';
        state += Find("TwoFieldPanel")->isVisible() ? 'V' : '-';
        return state;
    }

    // Declared before the window that takes its address, and therefore destroyed after it.
    QWidget main;
    TwoFieldWindow window{&main};
};

TEST_F(RecordWindowTest, BrowsingShowsTheRecordAndOffersOnlyEditAddAndClose)
{
    EXPECT_EQ(window.Mode(), RecordMode::Browse);
    // Read in the order of Controls(): both fields off, edit and add on, delete, save and cancel
    // off, close on, change buttons out of view.
    EXPECT_EQ(Controls(), "00110001-");
    EXPECT_EQ(Text("FirstField"), "Ana");
}

TEST_F(RecordWindowTest, EditStartsSaveableTakesTheFocusAndFollowsTheSaveRule)
{
    Click("EditButton");
    EXPECT_EQ(window.Mode(), RecordMode::Edit);
    EXPECT_EQ(Controls(), "11001110V");
    EXPECT_EQ(QApplication::focusWidget(), Find("FirstField"));
    Type("SecondField", "");
    // The sixth character, the save button, is the one that changes when the second field is
    // emptied.
    EXPECT_EQ(Controls(), "11001010V");
    Type("SecondField", "Lah");
    Click("ShraniSpremembe");
    EXPECT_EQ(window.stored, QStringList({"Ana", "Lah"}));
    EXPECT_EQ(Controls(), "00110001-");
}

TEST_F(RecordWindowTest, AddStartsUnsaveableAndTypingLandsInTheFirstField)
{
    Click("AddButton");
    EXPECT_EQ(window.Mode(), RecordMode::Add);
    EXPECT_EQ(Controls(), "11000010V");
    // The keys go to whichever widget has the focus, not to a field by name, so the check fails if
    // adding does not move the focus to the first field.
    QTest::keyClicks(QApplication::focusWidget(), "Eva");
    EXPECT_EQ(Text("FirstField"), "Eva");
    // Save stays off because the second field is still empty.
    EXPECT_EQ(Controls(), "11000010V");
    Type("SecondField", "Hribar");
    EXPECT_EQ(Controls(), "11000110V");
    Click("ShraniSpremembe");
    EXPECT_EQ(window.added, 1);
    EXPECT_EQ(window.stored, QStringList({"Eva", "Hribar"}));
    EXPECT_EQ(window.Mode(), RecordMode::Browse);
}

TEST_F(RecordWindowTest, CancelShowsTheStoredRecordAfterAnEditAndDropsANewOne)
{
    Click("EditButton");
    Type("FirstField", "Nekdo");
    Click("PrekliciSpremembe");
    EXPECT_EQ(window.Mode(), RecordMode::Browse);
    EXPECT_EQ(Text("FirstField"), "Ana");
    // Cancelling an edit shows the stored record directly; DropNewRecord is for a cancelled add.
    EXPECT_EQ(window.dropped, 0);
    Click("AddButton");
    Type("FirstField", "Nekdo");
    Click("PrekliciSpremembe");
    EXPECT_EQ(window.dropped, 1);
    EXPECT_EQ(Text("FirstField"), "Ana");
    EXPECT_EQ(window.stored, QStringList({"Ana", "Kos"}));
}

TEST_F(RecordWindowTest, DeleteIsOfferedInEditModeOnly)
{
    Click("EditButton");
    Click("DeleteButton");
    EXPECT_EQ(window.deleted, 1);
    EXPECT_EQ(window.Mode(), RecordMode::Browse);
}

TEST_F(RecordWindowTest, AFailedSaveIsShownAndKeepsTheModeAndTheTyping)
{
    window.saveFails = true;
    Click("EditButton");
    Type("FirstField", "Eva");
    Click("ShraniSpremembe");
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text, "Shranjevanje ni uspelo.");
    EXPECT_EQ(window.Mode(), RecordMode::Edit);
    EXPECT_EQ(Text("FirstField"), "Eva");
}

// Unlike another failed save, RecordGone ends the change: the user gets a warning worded for the
// record's kind, ReadListAgain runs once and the window returns to browsing.
TEST_F(RecordWindowTest, ARecordGoneIsToldAndTheWindowBrowsesItsListReadAgain)
{
    window.recordGone = true;
    Click("EditButton");
    Type("FirstField", "Eva");
    Click("ShraniSpremembe");
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Opozorilo");
    EXPECT_EQ(MessageBox::ShownBoxes().first().text, "Predlogo je medtem izbrisal drug program; seznam je osvežen.");
    EXPECT_EQ(window.Mode(), RecordMode::Browse);
    EXPECT_EQ(window.listsRead, 1);
    EXPECT_EQ(window.stored, QStringList({"Ana", "Kos"}));
}

struct EscapeCase {
    const char* name;
    const char* entry; // the button that starts the mode; none for browsing
    bool closes;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class RecordWindowEscapeTest : public RecordWindowTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(RecordWindowEscapeTest, EscapeClosesOnlyWhereTheCloseButtonWould)
{
    if (GetParam().entry) Click(GetParam().entry);
    // While browsing, no widget may hold the focus, so the key then goes to the window itself.
    // During a change it goes to the focused field and must still not close the window.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
    EXPECT_EQ(window.isVisible(), !GetParam().closes);
    EXPECT_EQ(window.stored, QStringList({"Ana", "Kos"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, RecordWindowEscapeTest,
                         ::testing::Values(EscapeCase{"Browse", nullptr, true}, EscapeCase{"Edit", "EditButton", false},
                                           EscapeCase{"Add", "AddButton", false}),
                         CaseName());

TEST_F(RecordWindowTest, ClosingDuringAChangeDropsItOnceAndOpensInBrowseMode)
{
    Click("EditButton");
    Type("FirstField", "Nekdo");
    // Closing from code works during a change even though the close button is disabled then. The
    // typed text is dropped by one call of ShowStoredRecord.
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.shownAgain, 1);
    EXPECT_EQ(window.stored, QStringList({"Ana", "Kos"}));
    window.show();
    EXPECT_EQ(window.Mode(), RecordMode::Browse);
    EXPECT_EQ(Text("FirstField"), "Ana");
}

} // namespace
