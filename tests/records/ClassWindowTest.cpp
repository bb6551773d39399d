/*
 * Drives the class window by clicking and typing into widgets found by name, and checks the list,
 * the fields, the buttons and the stored rows. SetUp fills the tables before Open(), because the
 * tests expect the list to be loaded already. A typical test chooses a row, presses UrediRazred or
 * DodajRazred, changes fields and then saves, deletes or cancels; afterwards the window must be
 * back in browsing mode, unless the write was refused or failed, in which case it stays in editing
 * with the typed text.
 */
#include "HeldByAnotherProgram.h"
#include "RecordWindowFixture.h"
#include "SchoolRows.h"

#include "data/Query.h"
#include "windows/records/ClassMgmnt.h"
#include "CaseName.h"

#include <QLabel>
#include <QListWidget>

namespace {

// Fields() reads the inputs in this order, so the expected lists hold year, division, teacher and
// deputy.
const char* const kFields[] = {"LetnikEdit", "ParalelkaEdit", "RazrednikEdit", "PomRazEdit"};

class ClassWindowTest : public RecordWindowFixture<TClassManageForm> {
protected:
    void SetUp() override
    {
        RecordWindowFixture::SetUp();
        db.Exec("UPDATE School SET SchName = 'OŠ Bistrica', Street = 'Šolska ulica', HouseNum = '3', "
                "ZipCode = '4290', City = 'Tržič' WHERE ID = 1");
        // Stored as 2.b, 1.a, 2.a, so list rows and keys run differently: second is row 2 and
        // first is row 0. Only 2.b has students, which decides whether a deletion asks first.
        second = InsertClass(db, "2", "b", "Bor Lah");
        first = InsertClass(db, "1", "a", "Ana Kos");
        InsertClass(db, "2", "a", "Cene Oblak");
        for (const char* name : {"Eva", "Jan"}) {
            const qint64 student = InsertStudent(db, {name, "Hribar", second});
            db.Exec(QStringLiteral("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (%1, 0)").arg(student));
        }
        db.Exec("INSERT INTO SentSMS (RecepientNumber, SMSText, State) VALUES ('+38630234567', 'x', 0)");
        Open();
    }
    QListWidget* List() { return Find<QListWidget>("RazredListBox"); }
    QStringList Rows()
    {
        QStringList rows;
        for (int k = 0; k < List()->count(); ++k) rows << List()->item(k)->text();
        return rows;
    }
    // Clicks the viewport because visualItemRect gives viewport coordinates. The row must exist,
    // since item() returns null outside the list.
    void Choose(int row)
    {
        const QRect place = List()->visualItemRect(List()->item(row));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, place.center());
    }
    // Reads the selection rather than the current row, as a list can have a current item with
    // nothing selected; -1 means no selection.
    int SelectedRow()
    {
        const QList<QListWidgetItem*> selected = List()->selectedItems();
        return selected.isEmpty() ? -1 : List()->row(selected.first());
    }
    QStringList Fields()
    {
        QStringList texts;
        for (const char* field : kFields) texts << Text(field);
        return texts;
    }
    QString Students() { return Find<QLabel>("NumStudLabel")->text(); }
    // The mode outside editing: list, add, edit and back are enabled, the edit panel is hidden,
    // and the rest is disabled. It also wants LetnikLabel disabled, which is not so in a freshly
    // opened window, so it holds only after a first change of mode.
    bool Browsing()
    {
        return Enabled("RazredListBox") && Enabled("DodajRazred") && Enabled("UrediRazred") && Enabled("BackToMain")
               && !Shown("ClassManagePanel") && !Enabled("BrisiRazred") && !Enabled("ShraniSpremembe")
               && !Enabled("PrekliciSpremembe") && !Enabled("LetnikEdit") && !Enabled("LetnikLabel");
    }
    qint64 Count(const QString& sql) { return db.ScalarInteger(sql); }

    qint64 first = 0;
    qint64 second = 0;
    const QStringList kRows{"1.a, Ana Kos", "2.a, Cene Oblak", "2.b, Bor Lah"};
};

TEST_F(ClassWindowTest, AClassThatCouldNotBeReadLeavesNoOtherClassToEditOrDelete)
{
    // Keeps the wait for the locked file to 50 ms, so the read fails quickly and the test goes on.
    db.Exec("PRAGMA busy_timeout = 50");
    Choose(0);
    ASSERT_EQ(Fields(), QStringList({"1", "a", "Ana Kos", ""}));
    // Holds the database from a second connection, so that the click on row 2 can't load its
    // class; Release() comes before the checks that query the database again.
    HeldByAnotherProgram held(db.Path(), "BEGIN EXCLUSIVE");
    Choose(2);
    held.Release();
    ASSERT_EQ(ErrorBoxes().size(), 1);
    // The fields must go blank: with 1.a still showing, an edit or deletion could hit a class
    // other than the one clicked.
    EXPECT_EQ(Fields(), QStringList({"", "", "", ""}));

    Click("UrediRazred");
    EXPECT_FALSE(Shown("ClassManagePanel"));
    EXPECT_FALSE(Enabled("LetnikEdit"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), 3);

    // With the lock gone the same row loads as usual, so the error left nothing behind.
    Choose(2);
    EXPECT_EQ(Fields(), QStringList({"2", "b", "Bor Lah", ""}));
}

TEST_F(ClassWindowTest, ACancelThatCannotReadTheStoredClassLeavesNoTypingToEditAgain)
{
    db.Exec("PRAGMA busy_timeout = 50");
    Choose(0);
    Click("UrediRazred");
    Type("RazrednikEdit", "Ana Kosova");
    HeldByAnotherProgram held(db.Path(), "BEGIN EXCLUSIVE");
    // Cancelling reads the stored class again to undo the typing, and here that read fails. The
    // window must still leave edit mode, with blank fields instead of the unsaved \"Ana Kosova\".
    Click("PrekliciSpremembe");
    held.Release();
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Fields(), QStringList({"", "", "", ""}));

    // No class stands behind the blank fields, so a click on edit must do nothing.
    Click("UrediRazred");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class WHERE TeacherName = 'Ana Kos'"), 1);
}

TEST_F(ClassWindowTest, ListsClassesByYearAndDivisionAndShowsTheChosenOne)
{
    EXPECT_EQ(form.windowTitle(), "Upravljanje z razredi");
    EXPECT_EQ(Rows(), kRows);
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(Find<QLabel>("SchoolLabel")->text(), "OŠ Bistrica, Šolska ulica 3, 4290 Tržič");
    EXPECT_EQ(Fields(), QStringList({"", "", "", ""}));
    Choose(2);
    EXPECT_EQ(Fields(), QStringList({"2", "b", "Bor Lah", ""}));
    EXPECT_EQ(Students(), "Število učencev v izbranem razredu: 2");
    // Until the first change of mode the labels keep their designed, enabled look.
    EXPECT_TRUE(Enabled("LetnikLabel"));
    EXPECT_FALSE(Enabled("LetnikEdit"));
    EXPECT_FALSE(Shown("ClassManagePanel"));
}

TEST_F(ClassWindowTest, EditingSavesAndLeavesNoRowSelectedWhileTheFieldsShowTheFirstClass)
{
    Choose(1);
    Click("UrediRazred");
    EXPECT_TRUE(Shown("ClassManagePanel"));
    EXPECT_TRUE(Enabled("BrisiRazred"));
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    EXPECT_FALSE(Enabled("RazredListBox"));
    // An empty teacher blocks saving, while an empty deputy does not.
    Type("RazrednikEdit", "");
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    Type("RazrednikEdit", "Cvetka Čop");
    Type("PomRazEdit", ""); // the deputy may stay empty
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    Click("ShraniSpremembe");

    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Rows(), QStringList({"1.a, Ana Kos", "2.a, Cvetka Čop", "2.b, Bor Lah"}));
    // The selection is cleared, yet the fields show row 0, 1.a, instead of the class just saved;
    // the student count of 0 is that of 1.a as well.
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(Fields(), QStringList({"1", "a", "Ana Kos", ""}));
    EXPECT_EQ(Students(), "Število učencev v izbranem razredu: 0");
    // With no row selected there is nothing to edit.
    Click("UrediRazred");
    EXPECT_TRUE(Browsing());
}

TEST_F(ClassWindowTest, AddingPutsThePlaceholderRowAndSavesANewClass)
{
    Click("DodajRazred");
    // The three stored classes plus one empty row, selected at index 3. It stands for a class not
    // stored yet, so there is nothing to delete.
    EXPECT_EQ(Rows().size(), 4);
    EXPECT_EQ(Rows().last(), QString());
    EXPECT_EQ(SelectedRow(), 3);
    EXPECT_FALSE(Enabled("BrisiRazred"));
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    Type("LetnikEdit", "3");
    Type("ParalelkaEdit", "a");
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    Type("RazrednikEdit", " "); // blanks count as filled
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    Click("ShraniSpremembe");

    EXPECT_TRUE(Browsing());
    // Two blanks follow the comma, one from the separator and one that is the teacher's name.
    EXPECT_EQ(Rows().last(), "3.a,  ");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class WHERE Year = '3' AND School = 1"), 1);
}

TEST_F(ClassWindowTest, AClassOfAnotherYearIsShownAndCanBeMendedButNotSavedAsItIs)
{
    // Written past SaveClass, which would refuse it. As text \"osmi\" sorts after the digits, so
    // the class moves from row 0 to row 2 once the window is reopened.
    db.Exec(QStringLiteral("UPDATE Class SET Year = 'osmi' WHERE ID = %1").arg(first));
    Close();
    Open();
    EXPECT_EQ(Rows(), (QStringList{"2.a, Cene Oblak", "2.b, Bor Lah", "osmi.a, Ana Kos"}));
    Choose(2);
    EXPECT_EQ(Text("LetnikEdit"), "osmi");
    Click("UrediRazred");
    Type("RazrednikEdit", "Ana Novak");
    // Only the teacher was changed, but the year is checked with every save, so the old value has
    // to be mended first.
    Click("ShraniSpremembe");
    EXPECT_EQ(ErrorBoxes(), QStringList{"Letnik mora biti celo število od 1 do 9, vpisano je »osmi«."});
    // Still editing, with what was typed.
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    EXPECT_EQ(Text("RazrednikEdit"), "Ana Novak");
    Type("LetnikEdit", "8");
    Click("ShraniSpremembe");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Rows(), (QStringList{"2.a, Cene Oblak", "2.b, Bor Lah", "8.a, Ana Novak"}));
}

TEST_F(ClassWindowTest, ANewClassOfAYearOutsideOneToNineIsRefusedWithTheReason)
{
    Click("DodajRazred");
    Type("LetnikEdit", "10");
    Type("ParalelkaEdit", "a");
    Type("RazrednikEdit", "Ivo Kralj");
    Click("ShraniSpremembe");
    EXPECT_EQ(ErrorBoxes(), QStringList{"Letnik mora biti celo število od 1 do 9, vpisano je »10«."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), 3);
    // The refused year stays in its field for correction; cancelling then drops the placeholder
    // row.
    EXPECT_EQ(Text("LetnikEdit"), "10");
    Click("PrekliciSpremembe");
    EXPECT_EQ(Rows(), kRows);
}

TEST_F(ClassWindowTest, CancelInAddModeDropsThePlaceholderAndInEditModeRestoresTheClass)
{
    Click("DodajRazred");
    Type("LetnikEdit", "5");
    Click("PrekliciSpremembe");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Rows(), kRows);
    // Nothing was chosen before adding, so there is no class to go back to and the fields end up
    // blank. In edit mode below, cancelling brings back the stored values.
    EXPECT_EQ(Fields(), QStringList({"", "", "", ""}));

    Choose(0);
    Click("UrediRazred");
    Type("ParalelkaEdit", "z");
    Click("PrekliciSpremembe");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Fields(), QStringList({"1", "a", "Ana Kos", ""}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class WHERE Division = 'z'"), 0);
}

TEST_F(ClassWindowTest, AClassWithoutStudentsIsDeletedWithoutAQuestion)
{
    Choose(0);
    Click("UrediRazred");
    Click("BrisiRazred");
    // Row 0 is 1.a, which has no students, so no box may appear.
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Rows(), QStringList({"2.a, Cene Oblak", "2.b, Bor Lah"}));
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(Fields(), QStringList({"", "", "", ""}));
}

// One answer to the question, with the numbers of classes and students expected in the tables
// afterwards.
struct DeleteCase {
    const char* name;
    MessageBox::Answer answer;
    qint64 classesAfter;
    qint64 studentsAfter;
};

using CaseTable::PrintTo;

// A fixture of its own, so that only the deletion test is run per answer and the TEST_F tests stay
// on ClassWindowTest.
class ClassDeleteTest : public ClassWindowTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ClassDeleteTest, AClassWithStudentsGoesWithThemOnlyAfterYes)
{
    Choose(2);
    Click("UrediRazred");
    // Has to be set before the click, because the question is asked and answered while the click
    // is being handled.
    MessageBox::SetNextAnswer(GetParam().answer);
    Click("BrisiRazred");

    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    const MessageBox::ShownBox& box = MessageBox::ShownBoxes().first();
    EXPECT_EQ(box.kind, MessageBox::Kind::WarningQuestion);
    EXPECT_EQ(box.title, "Izbris");
    EXPECT_EQ(box.text, "Pozor! Z izbrisom razreda bodo izbrisani tudi vsi učenci v razredu! Ste prepričani?");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(SelectedRow(), -1);
    // No keeps 3 classes and 2 students; Yes leaves 2 and 0, as both students belong to 2.b. The
    // list must then show as many rows as the table holds, and either answer brings the window
    // back to browsing.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class"), GetParam().classesAfter);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Student"), GetParam().studentsAfter);
    EXPECT_EQ(Rows().size(), GetParam().classesAfter);
    // The recipient rows of the deleted students stay, and so does the message log.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ListBoxFeed"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SentSMS"), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClassDeleteTest,
                         ::testing::Values(DeleteCase{"No", MessageBox::Answer::No, 3, 2},
                                           DeleteCase{"Yes", MessageBox::Answer::Yes, 2, 0}),
                         CaseName());

TEST_F(ClassWindowTest, AFailingSaveKeepsTheTypedValuesInEditMode)
{
    // SQLite then refuses writes but still reads, so choosing a class works and only the save
    // fails.
    db.Exec("PRAGMA query_only = ON"); // the file became read-only
    Choose(0);
    Click("UrediRazred");
    Type("RazrednikEdit", "Nova Razredničarka");
    Click("ShraniSpremembe");
    EXPECT_EQ(ErrorBoxes().size(), 1);
    EXPECT_EQ(Text("RazrednikEdit"), "Nova Razredničarka");
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
}

TEST_F(ClassWindowTest, AFailingDeleteKeepsTheStudentsAndTheEditMode)
{
    // Makes the deletion of the class row fail after the user has said yes. Both students must
    // still be stored, and the window stays in edit mode so that the user can try again or cancel.
    db.Exec("CREATE TRIGGER Refuse BEFORE DELETE ON Class BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    Choose(2);
    Click("UrediRazred");
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("BrisiRazred");
    EXPECT_EQ(ErrorBoxes().size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Student"), 2);
    EXPECT_TRUE(Enabled("BrisiRazred"));
}

TEST_F(ClassWindowTest, ClosingInEditModeDiscardsTheTyping)
{
    Choose(0);
    Click("UrediRazred");
    Type("LetnikEdit", "9");
    // The same form object is hidden and shown again, so the edit mode and the typed year would
    // still be there if closing did not reset them.
    form.close();
    form.show();
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Class WHERE Year = '9'"), 0);
    EXPECT_EQ(Rows(), kRows);
}

TEST_F(ClassWindowTest, TheLastClassDeletedLeavesAnEmptyListThatCanStillAdd)
{
    // Without students no deletion asks a question, so the loop needs no answers. Row 0 is chosen
    // on each pass because the list shrinks from the top: 3, 2, 1, then none.
    db.Exec("DELETE FROM Student");
    for (int k = 0; k < 3; ++k) {
        Choose(0);
        Click("UrediRazred");
        Click("BrisiRazred");
    }
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(Browsing());
    Click("UrediRazred");
    EXPECT_TRUE(Browsing());
    Click("DodajRazred");
    EXPECT_TRUE(Shown("ClassManagePanel"));
}

} // namespace
