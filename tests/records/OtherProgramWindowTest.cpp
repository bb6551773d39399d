// Another program (a second connection to the same file) changes the records while
// a record window shows one: the window's save and delete act on the record it
// shows, or on nothing when that record is gone, and then say so.
#include "CaseName.h"
#include "RecordWindowFixture.h"
#include "SchoolRows.h"

#include "data/DataModuleUnit.h"
#include "data/Query.h"
#include "windows/records/ClassMgmnt.h"
#include "windows/records/MessageMgmnt.h"
#include "windows/records/StudentMgmnt.h"

#include <QListWidget>
#include <functional>

namespace {

// Object names of the save and cancel buttons. The three windows share them, so a case's action
// can go straight to Click.
constexpr const char* kSave = "ShraniSpremembe";
constexpr const char* kCancel = "PrekliciSpremembe";
// Not a button's name but a mark: each window names its delete button differently, and ActAndCheck
// puts that name in its place. The text must stay equal to the one compared there.
constexpr const char* kDelete = "Delete";

// One row of the tables below, filled by position, so the order of the fields matters. The first
// three say what happens, the rest what must be found afterwards; a row that leaves out the last
// field expects one listed row for each stored record.
struct OtherProgramCase {
    const char* name;
    // Run by the other program between the showing and the action.
    const char* otherSql;
    // The button pressed: save or cancel the change, or delete the shown record.
    const char* action;
    // The stored records afterwards, one per record, by key.
    QStringList storedAfter;
    // The window's warning, or empty for none.
    QString warning;
    // The rows the window lists afterwards, when not one for each stored record.
    int listedAfter = -1;
};

using CaseTable::PrintTo;

// GoogleTest calls this for each case to complete the test's name. It accepts only ASCII letters,
// digits and underscores there, and a name may occur once in a suite.
std::string CaseName(const ::testing::TestParamInfo<OtherProgramCase>& info)
{
    return info.param.name;
}

// The checks shared by the class, student and template windows; Form is the window under test. The
// fixture base already is a GoogleTest test, so the parameter comes from WithParamInterface, as
// TestWithParam would add a second Test base. Members of the fixture are reached through "this->"
// because the base depends on Form.
template <typename Form>
class OtherProgramTest : public RecordWindowFixture<Form>, public ::testing::WithParamInterface<OtherProgramCase> {
protected:
    // Opens a second connection for this one statement. Both locals end with the call, the query
    // before its connection, so the other program has let go of the file before the window acts.
    void OtherProgramRuns()
    {
        TPodatki other(this->db.Path());
        Query query(other);
        query.SetSql(QString::fromUtf8(GetParam().otherSql));
        query.Execute();
    }
    // Reads the tables through the fixture's own connection and not through the window, so a
    // window that only looks right does not pass. The statement must name its column Row and
    // should sort by a key, since the result is compared in order; no records give an empty list.
    QStringList Stored(const char* sql)
    {
        Query query(this->db.Podatki());
        query.SetSql(QString::fromUtf8(sql));
        query.Open();
        QStringList rows;
        for (; !query.AtEnd(); query.Next()) rows << query.ReadText("Row");
        return rows;
    }
    // Keeps the warnings in the order they were shown and passes over boxes of other kinds. Errors
    // are looked at separately in ActAndCheck.
    QStringList Warnings()
    {
        QStringList texts;
        for (const MessageBox::ShownBox& box : MessageBox::ShownBoxes())
            if (box.kind == MessageBox::Kind::Warning) texts << box.text;
        return texts;
    }
    // Zero is a real expectation, hence the test for >= 0 and the default of -1. With two stored
    // records and no listedAfter the answer is 2; with listedAfter 3, as after a cancel, it is 3;
    // with listedAfter 0 it is 0 although three students are stored.
    int ExpectedListed() const
    {
        return GetParam().listedAfter >= 0 ? GetParam().listedAfter : int(GetParam().storedAfter.size());
    }
    // No warning has to become an empty list. A list holding an empty text would demand one box
    // without words.
    QStringList ExpectedWarnings() const
    {
        return GetParam().warning.isEmpty() ? QStringList() : QStringList{GetParam().warning};
    }
    // One window's part in every case: the shown record goes into edit mode, the
    // field gets new text, the other program runs, then the save or the delete.
    struct Steps {
        // The button that starts editing; it is pressed before the other program runs, so the
        // window already holds the record when that changes.
        const char* editButton;
        const char* field;
        // The field's text before typing. It proves that the right record is shown, and a cancel
        // without a warning must bring it back.
        const char* shownText;
        const char* typedText;
        const char* deleteButton;
        // Must return its text in a column named Row, which is the name Stored reads.
        const char* storedSql;
        // The list's object name. It has to be enabled after the action, whether that succeeded,
        // was cancelled or found nothing.
        const char* list;
        // A function and not a number, because the rows are counted after the action; it also
        // hides that two windows use a list and the third a combo box.
        std::function<int()> listedRows;
    };
    // The order is the point of the test: edit, type, let the other program run, then press the
    // button. The window thus acts with an unsaved change and with knowledge of the file that may
    // be out of date. Delete is pressed in the middle of editing as well. The stored records are
    // checked first, then the boxes, then the list.
    void ActAndCheck(const Steps& steps)
    {
        this->Click(steps.editButton);
        // Stops here when the wrong record is shown, as the later checks would mean nothing.
        // ASSERT leaves only this function, so the tests call it as their last step.
        ASSERT_EQ(this->Text(steps.field), QString::fromUtf8(steps.shownText));
        this->Type(steps.field, QString::fromUtf8(steps.typedText));
        OtherProgramRuns();
        // QByteArray compares the characters; comparing the two char pointers would depend on
        // where the texts lie in memory.
        const bool deletes = QByteArray(GetParam().action) == "Delete";
        // For a class, kDelete presses BrisiRazred, while kSave and kCancel press the button they
        // name.
        this->Click(deletes ? steps.deleteButton : GetParam().action);
        EXPECT_EQ(Stored(steps.storedSql), GetParam().storedAfter);
        EXPECT_EQ(Warnings(), ExpectedWarnings());
        // A record deleted by somebody else is an expected event: it may bring a warning, but no
        // error box.
        EXPECT_TRUE(this->ErrorBoxes().isEmpty());
        EXPECT_TRUE(this->Enabled(steps.list));
        EXPECT_EQ(steps.listedRows(), ExpectedListed());
        // A cancel shows the record as stored, whatever happened to the others.
        if (QByteArray(GetParam().action) == kCancel && GetParam().warning.isEmpty()) {
            // The typed text must be gone again. Where a warning is expected the shown record no
            // longer exists, so there is no old text to return to.
            EXPECT_EQ(this->Text(steps.field), QString::fromUtf8(steps.shownText));
        }
    }
};

// Classes 1.a, 2.a and 3.a; the window shows 2.a.
using ClassOtherProgramTest = OtherProgramTest<TClassManageForm>;

// Puts one class before and one after the shown one. Deleting the first moves the others up by
// one, so a window that went by row number instead of by record would hit 3.a and be found out.
TEST_P(ClassOtherProgramTest, ActsOnTheShownClassOrOnNothing)
{
    InsertClass(db, "1", "a", "Ana Kos");
    InsertClass(db, "2", "a", "Bor Lah");
    InsertClass(db, "3", "a", "Cene Oblak");
    Open();
    // Rows count from 0, so 1 is class 2.a. The classes are inserted before Open so that the
    // window has them to list.
    ClickRow("RazredListBox", 1);
    // A stored class reads like "2.a Bor Lah". Only the teacher is typed over, so a successful
    // save gives "2.a Nova Učiteljica" and leaves year and division alone.
    ActAndCheck({"UrediRazred", "RazrednikEdit", "Bor Lah", "Nova Učiteljica", "BrisiRazred",
                 "SELECT Year || '.' || Division || ' ' || TeacherName AS Row FROM Class ORDER BY ID", "RazredListBox",
                 [this] { return Find<QListWidget>("RazredListBox")->count(); }});
}

// Says that another program has deleted the class and that the list was refreshed. The student
// suite expects it too, in the case where the student's class is gone.
const QString kClassGone = QStringLiteral("Razred je medtem izbrisal drug program; seznam je osvežen.");

// Three events are crossed with the buttons: an earlier class is deleted, the shown one is
// changed, or the shown one is deleted. A cancel without a warning leaves the list as it was, so
// it still has 3 rows with 2 classes stored; a save or delete brings it up to date. A save over
// somebody's change wins: "Drug" becomes "Nova Učiteljica". In DeleteAfterOneBeforeWasDeleted the
// other program removes 1.a and the window 2.a, which leaves 3.a alone.
INSTANTIATE_TEST_SUITE_P(Classes, ClassOtherProgramTest,
                         ::testing::Values(OtherProgramCase{"CancelAfterOneBeforeWasDeleted",
                                                            "DELETE FROM Class WHERE Year = '1'",
                                                            kCancel,
                                                            {"2.a Bor Lah", "3.a Cene Oblak"},
                                                            {},
                                                            3},
                                           OtherProgramCase{"CancelAfterTheShownWasDeleted",
                                                            "DELETE FROM Class WHERE Year = '2'",
                                                            kCancel,
                                                            {"1.a Ana Kos", "3.a Cene Oblak"},
                                                            kClassGone},
                                           OtherProgramCase{"SaveAfterOneBeforeWasDeleted",
                                                            "DELETE FROM Class WHERE Year = '1'",
                                                            kSave,
                                                            {"2.a Nova Učiteljica", "3.a Cene Oblak"},
                                                            {}},
                                           OtherProgramCase{"SaveAfterTheShownWasChanged",
                                                            "UPDATE Class SET TeacherName = 'Drug' WHERE Year = '2'",
                                                            kSave,
                                                            {"1.a Ana Kos", "2.a Nova Učiteljica", "3.a Cene Oblak"},
                                                            {}},
                                           OtherProgramCase{"SaveAfterTheShownWasDeleted",
                                                            "DELETE FROM Class WHERE Year = '2'",
                                                            kSave,
                                                            {"1.a Ana Kos", "3.a Cene Oblak"},
                                                            kClassGone},
                                           OtherProgramCase{"DeleteAfterOneBeforeWasDeleted",
                                                            "DELETE FROM Class WHERE Year = '1'",
                                                            kDelete,
                                                            {"3.a Cene Oblak"},
                                                            {}},
                                           OtherProgramCase{"DeleteAfterTheShownWasChanged",
                                                            "UPDATE Class SET TeacherName = 'Drug' WHERE Year = '2'",
                                                            kDelete,
                                                            {"1.a Ana Kos", "3.a Cene Oblak"},
                                                            {}},
                                           OtherProgramCase{"DeleteAfterTheShownWasDeleted",
                                                            "DELETE FROM Class WHERE Year = '2'",
                                                            kDelete,
                                                            {"1.a Ana Kos", "3.a Cene Oblak"},
                                                            kClassGone}),
                         CaseName);

// Students Ana Kos, Jan Lah and Eva Mrak of class 1.a; the window shows Jan Lah.
using StudentOtherProgramTest = OtherProgramTest<TStudentManageForm>;

// The same plan as for classes, with one more step: a class has to be chosen before its students
// are listed. All three students share the class, so the list holds every stored student.
TEST_P(StudentOtherProgramTest, ActsOnTheShownStudentOrOnNothing)
{
    const qint64 classId = InsertClass(db, "1", "a", "Ana Kos");
    InsertStudent(db, {"Ana", "Kos", classId});
    InsertStudent(db, {"Jan", "Lah", classId});
    InsertStudent(db, {"Eva", "Mrak", classId});
    Open();
    // Entry 0 is 1.a, the only class there is.
    ClickPopupRow("ListRazredov", 0);
    ClickRow("StudentGBListBox", 1);
    // Confirms the row by surname, because ActAndCheck looks only at the first name. The other
    // program also finds its student by surname, which the typing leaves unchanged.
    ASSERT_EQ(Text("StudentSurname"), "Lah");
    // Typing "Tine" over "Jan" makes a successful save read "Tine Lah"; "Jan Lah" among the stored
    // rows means that nothing was saved.
    ActAndCheck({"UrediUcenca", "StudentName", "Jan", "Tine", "BrisiUcenca",
                 "SELECT Name || ' ' || Surname AS Row FROM Student ORDER BY ID", "StudentGBListBox",
                 [this] { return Find<QListWidget>("StudentGBListBox")->count(); }});
}

// The student's form of the message; it is expected only where the student's own row is gone.
const QString kStudentGone = QStringLiteral("Učenca je medtem izbrisal drug program; seznam je osvežen.");

// SaveAfterItsClassWasDeleted has no counterpart in the other suites. Deleting the class by SQL
// leaves the three students stored, and the save must be refused: Jan keeps his name, the warning
// speaks of the class, and the list shows 0 rows because there is no class left to list. In
// SaveAfterTheShownWasChanged the first name "Drug" gives way to "Tine", so the later save wins
// here as well.
INSTANTIATE_TEST_SUITE_P(Students, StudentOtherProgramTest,
                         ::testing::Values(OtherProgramCase{"CancelAfterOneBeforeWasDeleted",
                                                            "DELETE FROM Student WHERE Surname = 'Kos'",
                                                            kCancel,
                                                            {"Jan Lah", "Eva Mrak"},
                                                            {},
                                                            3},
                                           OtherProgramCase{"CancelAfterTheShownWasDeleted",
                                                            "DELETE FROM Student WHERE Surname = 'Lah'",
                                                            kCancel,
                                                            {"Ana Kos", "Eva Mrak"},
                                                            kStudentGone},
                                           OtherProgramCase{"SaveAfterOneBeforeWasDeleted",
                                                            "DELETE FROM Student WHERE Surname = 'Kos'",
                                                            kSave,
                                                            {"Tine Lah", "Eva Mrak"},
                                                            {}},
                                           OtherProgramCase{"SaveAfterTheShownWasChanged",
                                                            "UPDATE Student SET Name = 'Drug' WHERE Surname = 'Lah'",
                                                            kSave,
                                                            {"Ana Kos", "Tine Lah", "Eva Mrak"},
                                                            {}},
                                           OtherProgramCase{"SaveAfterTheShownWasDeleted",
                                                            "DELETE FROM Student WHERE Surname = 'Lah'",
                                                            kSave,
                                                            {"Ana Kos", "Eva Mrak"},
                                                            kStudentGone},
                                           OtherProgramCase{"SaveAfterItsClassWasDeleted",
                                                            "DELETE FROM Class",
                                                            kSave,
                                                            {"Ana Kos", "Jan Lah", "Eva Mrak"},
                                                            kClassGone,
                                                            0},
                                           OtherProgramCase{"DeleteAfterOneBeforeWasDeleted",
                                                            "DELETE FROM Student WHERE Surname = 'Kos'",
                                                            kDelete,
                                                            {"Eva Mrak"},
                                                            {}},
                                           OtherProgramCase{"DeleteAfterTheShownWasChanged",
                                                            "UPDATE Student SET Name = 'Drug' WHERE Surname = 'Lah'",
                                                            kDelete,
                                                            {"Ana Kos", "Eva Mrak"},
                                                            {}},
                                           OtherProgramCase{"DeleteAfterTheShownWasDeleted",
                                                            "DELETE FROM Student WHERE Surname = 'Lah'",
                                                            kDelete,
                                                            {"Ana Kos", "Eva Mrak"},
                                                            kStudentGone}),
                         CaseName);

// Templates Cepljenje, Izlet and Športni dan; the window shows Izlet.
using TemplateOtherProgramTest = OtherProgramTest<TMessageManageForm>;

// Templates are picked from a combo box and not from a list, so the row is chosen by ClickPopupRow
// and counted through QComboBox.
TEST_P(TemplateOtherProgramTest, ActsOnTheShownTemplateOrOnNothing)
{
    // The names are inserted in alphabetical order, so Izlet stands in the middle whether the
    // window sorts by name or by ID.
    db.Exec("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES ('Cepljenje', 'Jutri'), ('Izlet', 'V petek'), "
            "('Športni dan', 'V sredo')");
    Open();
    ClickPopupRow("ChooseGroupBox", 1);
    // Only the short description is typed over. The stored text carries the message as well, so
    // the cases also see what a save does to a field nobody touched in the window. The combo's
    // count is compared with the number of templates, so it has no extra entry for "none chosen".
    ActAndCheck({"UrediSMS", "OpisEdit", "Izlet", "Izlet na Krn", "BrisiSMS",
                 "SELECT ShortDesc || ': ' || MemoText AS Row FROM Sporocila ORDER BY ID", "ChooseGroupBox",
                 [this] { return Find<QComboBox>("ChooseGroupBox")->count(); }});
}

// The template's form of the message, expected for all three buttons once the shown template is
// gone.
const QString kTemplateGone = QStringLiteral("Predlogo je medtem izbrisal drug program; seznam je osvežen.");

// SaveAfterTheShownWasChanged shows that a save writes the whole record: the other program sets
// the message to "Drugo", the user changes only the description, and the result is "Izlet na Krn:
// V petek", with the message as the window had loaded it. A change to save only edited fields
// would break this case. The other cases follow the pattern of the classes, including the 3
// entries that remain listed after a cancel.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateOtherProgramTest,
    ::testing::Values(OtherProgramCase{"CancelAfterOneBeforeWasDeleted",
                                       "DELETE FROM Sporocila WHERE ShortDesc = 'Cepljenje'",
                                       kCancel,
                                       {"Izlet: V petek", "Športni dan: V sredo"},
                                       {},
                                       3},
                      OtherProgramCase{"CancelAfterTheShownWasDeleted",
                                       "DELETE FROM Sporocila WHERE ShortDesc = 'Izlet'",
                                       kCancel,
                                       {"Cepljenje: Jutri", "Športni dan: V sredo"},
                                       kTemplateGone},
                      OtherProgramCase{"SaveAfterOneBeforeWasDeleted",
                                       "DELETE FROM Sporocila WHERE ShortDesc = 'Cepljenje'",
                                       kSave,
                                       {"Izlet na Krn: V petek", "Športni dan: V sredo"},
                                       {}},
                      OtherProgramCase{"SaveAfterTheShownWasChanged",
                                       "UPDATE Sporocila SET MemoText = 'Drugo' WHERE ShortDesc = 'Izlet'",
                                       kSave,
                                       {"Cepljenje: Jutri", "Izlet na Krn: V petek", "Športni dan: V sredo"},
                                       {}},
                      OtherProgramCase{"SaveAfterTheShownWasDeleted",
                                       "DELETE FROM Sporocila WHERE ShortDesc = 'Izlet'",
                                       kSave,
                                       {"Cepljenje: Jutri", "Športni dan: V sredo"},
                                       kTemplateGone},
                      OtherProgramCase{"DeleteAfterOneBeforeWasDeleted",
                                       "DELETE FROM Sporocila WHERE ShortDesc = 'Cepljenje'",
                                       kDelete,
                                       {"Športni dan: V sredo"},
                                       {}},
                      OtherProgramCase{"DeleteAfterTheShownWasChanged",
                                       "UPDATE Sporocila SET MemoText = 'Drugo' WHERE ShortDesc = 'Izlet'",
                                       kDelete,
                                       {"Cepljenje: Jutri", "Športni dan: V sredo"},
                                       {}},
                      OtherProgramCase{"DeleteAfterTheShownWasDeleted",
                                       "DELETE FROM Sporocila WHERE ShortDesc = 'Izlet'",
                                       kDelete,
                                       {"Cepljenje: Jutri", "Športni dan: V sredo"},
                                       kTemplateGone}),
    CaseName);

} // namespace
