/*
 * Drives the student window through its widgets, with clicks, keys and list choices, and then
 * compares what the window shows with what the Student table holds. The fixture fills a database
 * with three classes and three students and opens the form over it; its helpers find widgets by
 * object name, and ExpectMode checks the controls against the browse, add or edit mode. A save,
 * cancel or delete that succeeds ends in browse mode, while a failed save or delete stays in the
 * mode it began in. Tests that alter rows behind the window do so before choosing the class or
 * student, so that the window reads the new values.
 */
#include "HeldByAnotherProgram.h"
#include "NumberPlanCases.h"
#include "RecordWindowFixture.h"
#include "SchoolRows.h"
#include "ShownDialog.h"

#include "data/Query.h"
#include "windows/records/StudentMgmnt.h"
#include "widgets/RecordMode.h"
#include "CaseName.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

const char* const kNameFields[] = {"StudentName",   "StudentSurname", "FatherName",
                                   "FatherSurname", "MotherName",     "MotherSurname"};
// Prefixes of the widgets' object names. The three phone groups are named alike, so a loop over
// these covers them all.
const char* const kPersons[] = {"Student", "Father", "Mother"};

// Named("Father", "AreaCode") gives "FatherAreaCode". The result is a temporary that lives until
// the end of the calling expression, so pass it straight on and do not keep a pointer into it.
QByteArray Named(const char* person, const char* rest)
{
    return QByteArray(person) + rest;
}

class StudentWindowTest : public RecordWindowFixture<TStudentManageForm> {
protected:
    void SetUp() override
    {
        // The base has to run first, and the rows have to be in before Open, because the form
        // lists the classes when it opens.
        RecordWindowFixture::SetUp();
        classA = InsertClass(db, "1", "a", "Ana Kos");
        classB = InsertClass(db, "1", "b", "Ivo Lah");
        classC = InsertClass(db, "2", "a", "Eva Vidmar");
        // Five digits where area code 041 takes six: the student with the wrong number, the cross
        // and the tooltip.
        zala = InsertStudent(db, {.name = "Zala",
                                  .surname = "Čuk",
                                  .classId = classA,
                                  .fatherPhone = {1, 4, "12345"},
                                  .sendToFather = false});
        // The counterpart with a right Croatian number for the student, and a mother on the "Brez
        // številke" rows with no number at all.
        bor = InsertStudent(db, {.name = "Bor",
                                 .surname = "Zupan",
                                 .classId = classA,
                                 .studentPhone = {2, 13, "1234567"},
                                 .sendToStudent = true,
                                 .motherPhone = {5, 6, ""}});
        // 1 means that the family pays and 0 that the school does; the two radio buttons show this
        // column.
        db.Exec(QStringLiteral("UPDATE Student SET WhoseCost = 1 WHERE ID = %1").arg(bor));
        // The only student of 2.a. Class 1.b gets none, which gives the tests an empty class to
        // choose.
        InsertStudent(db, {.name = "Ana", .surname = "Lah", .classId = classC});
        Open();
    }

    void Choose(const char* list, int row) { ClickPopupRow(list, row); }
    void ChooseText(const char* list, const QString& text)
    {
        const int row = Find<QComboBox>(list)->findText(text);
        // findText gives -1 for a text that is not listed. The assertion leaves only this helper;
        // the test goes on with the old choice.
        ASSERT_GE(row, 0) << text.toStdString();
        Choose(list, row);
    }
    // Replaces the field's text in one edit, as pasting does.
    void Paste(const char* field, const QString& text)
    {
        // insert replaces the selection; without selecting first, the text would be added at the
        // cursor.
        Find<QLineEdit>(field)->selectAll();
        Find<QLineEdit>(field)->insert(text);
    }
    void ChooseStudent(int row) { ClickRow("StudentGBListBox", row); }
    void ShowStudent(int classRow, int studentRow)
    {
        // The class comes first, because choosing it refills the student list that the second row
        // number refers to. Both rows count from 0.
        Choose("ListRazredov", classRow);
        ChooseStudent(studentRow);
    }
    QStringList Students()
    {
        QStringList rows;
        auto* list = Find<QListWidget>("StudentGBListBox");
        for (int row = 0; row < list->count(); ++row) rows << list->item(row)->text();
        return rows;
    }
    QStringList Rows(const char* list)
    {
        QStringList rows;
        auto* comboBox = Find<QComboBox>(list);
        for (int row = 0; row < comboBox->count(); ++row) rows << comboBox->itemText(row);
        return rows;
    }
    QString ShownText(const char* list) { return Find<QComboBox>(list)->currentText(); }
    bool Checked(const char* box) { return Find<QAbstractButton>(box)->isChecked(); }
    bool ShowsTick(const char* person)
    {
        // Pixmaps have no comparison by content, so both are turned into images and compared by
        // pixels with the sample label in the form.
        return Find<QLabel>(Named(person, "YesNo"))->pixmap().toImage()
               == Find<QLabel>("ImageGreenYes")->pixmap().toImage();
    }
    // Tested apart from ShowsTick, because a label without any picture would also count as "no
    // tick".
    bool ShowsCross(const char* person)
    {
        return Find<QLabel>(Named(person, "YesNo"))->pixmap().toImage()
               == Find<QLabel>("ImageRedNo")->pixmap().toImage();
    }
    QString Tooltip(const char* person) { return Find<QLabel>(Named(person, "YesNo"))->toolTip(); }

    // Every control that the modes table names, in the state of mode.
    void ExpectMode(RecordMode mode)
    {
        const bool browsing = mode == RecordMode::Browse;
        for (const char* control : {"ListRazredov", "StudentGBListBox", "DodajUcenca", "UrediUcenca", "BackToMain"})
            EXPECT_EQ(Enabled(control), browsing) << control;
        // isHidden asks about the panel itself, whereas isVisible would also depend on the window
        // around it being shown.
        EXPECT_EQ(Find<QWidget>("StudentManagePanel")->isHidden(), browsing);
        // In add mode there is no stored row yet that could be deleted.
        EXPECT_EQ(Enabled("BrisiUcenca"), mode == RecordMode::Edit);
        EXPECT_EQ(Enabled("PrekliciSpremembe"), !browsing);
        // Only browse mode fixes the state of the save button. In the other modes it follows the
        // names, class and phone codes, so the tests check it themselves.
        if (browsing) {
            EXPECT_FALSE(Enabled("ShraniSpremembe"));
        }
        for (const char* field : {"IzberiLetnik", "IzberiParalelko", "StroskiSola", "StroskiDruzina"})
            EXPECT_EQ(Enabled(field), !browsing) << field;
        for (const char* field : kNameFields) EXPECT_EQ(Enabled(field), !browsing) << field;
        for (const char* person : kPersons) {
            for (const char* field : {"CountryCode", "AreaCode", "PhoneNum"})
                EXPECT_EQ(Enabled(Named(person, field)), !browsing) << person << field;
            // Outside browse mode a send box depends on the person's number, so it cannot be
            // derived from the mode.
            if (browsing) {
                EXPECT_FALSE(Enabled(Named("SendTo", person))) << person;
            }
        }
        // Labels stay enabled in all modes, so that their text is not greyed together with the
        // fields.
        for (const char* label : {"LetnikLabel", "SolaLabel", "StudentNameLabel", "FatherAreaCodeLabel",
                                  "MotherPhoneNumLabel", "PosiljamMSGLabel3"})
            EXPECT_TRUE(Enabled(label)) << label;
    }
    // Empty means more than nothing chosen: the country and year lists have no rows at all, and
    // neither cost button is checked.
    void ExpectFieldsEmpty()
    {
        for (const char* field : kNameFields) EXPECT_EQ(Text(field), "") << field;
        for (const char* person : kPersons) {
            EXPECT_EQ(Text(Named(person, "PhoneNum")), "") << person;
            EXPECT_EQ(Find<QComboBox>(Named(person, "CountryCode"))->count(), 0) << person;
            EXPECT_FALSE(Checked(Named("SendTo", person))) << person;
        }
        EXPECT_EQ(Find<QComboBox>("IzberiLetnik")->count(), 0);
        EXPECT_FALSE(Checked("StroskiSola"));
        EXPECT_FALSE(Checked("StroskiDruzina"));
    }

    // One stored column of one student, as text.
    QString Column(qint64 studentId, const char* column)
    {
        Query query(db.Podatki());
        // A column name cannot be bound as a parameter, so it is joined into the text; the key is
        // bound.
        query.SetSql(QStringLiteral("SELECT %1 FROM Student WHERE ID = :ID").arg(QLatin1StringView(column)));
        query.BindInteger("ID", studentId);
        query.Open();
        return query.ReadText(QString::fromLatin1(column));
    }
    // Every stored student, one line each, to show that nothing changed.
    QStringList AllStudents()
    {
        Query query(db.Podatki());
        // The fixed order makes two snapshots comparable, and callers rely on ID being the first
        // column of each line.
        query.SetSql("SELECT * FROM Student ORDER BY ID");
        query.Open();
        QStringList rows;
        for (; !query.AtEnd(); query.Next()) {
            QStringList values;
            for (const QString& column : query.ColumnNames()) values << query.ReadText(column);
            rows << values.join(u'|');
        }
        return rows;
    }

    qint64 classA = 0, classB = 0, classC = 0;
    qint64 zala = 0, bor = 0;
};

TEST_F(StudentWindowTest, OpensBrowsingTheClassesWithNothingChosen)
{
    EXPECT_EQ(form.windowTitle(), "Upravljanje z učenci");
    EXPECT_EQ(Rows("ListRazredov"), (QStringList{"1.a, Ana Kos", "1.b, Ivo Lah", "2.a, Eva Vidmar"}));
    // The classes are listed but none is chosen, so the placeholder text shows instead.
    EXPECT_EQ(Find<QComboBox>("ListRazredov")->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>("ListRazredov")->lineEdit()->placeholderText(), "Izberite šolski razred");
    EXPECT_TRUE(Students().isEmpty());
    ExpectMode(RecordMode::Browse);
    ExpectFieldsEmpty();
    for (const char* person : kPersons) {
        EXPECT_TRUE(ShowsCross(person)) << person;
        EXPECT_EQ(Tooltip(person), "") << person;
    }
    EXPECT_EQ(Find<QLabel>("ImageGreenYes")->pixmap().size(), QSize(16, 17));
    // The two sample pictures only lend their pixmaps and must not appear in the window.
    EXPECT_FALSE(Find<QLabel>("ImageRedNo")->isVisible());
}

TEST_F(StudentWindowTest, AChosenStudentIsShownWithTicksButNothingCanBeChanged)
{
    ShowStudent(0, 1); // Zupan after Čuk
    EXPECT_EQ(Students(), (QStringList{"Zala Čuk", "Bor Zupan"}));
    EXPECT_EQ(Text("StudentName"), "Bor");
    EXPECT_EQ(Text("FatherSurname"), "Zupan");
    EXPECT_EQ(ShownText("IzberiLetnik"), "1");
    EXPECT_EQ(ShownText("IzberiParalelko"), "a");
    EXPECT_TRUE(Checked("StroskiDruzina"));
    EXPECT_EQ(ShownText("StudentCountryCode"), "Hrvaška (385)");
    EXPECT_EQ(ShownText("StudentAreaCode"), "091");
    // The row that stands for no number is shown without a dialling code in brackets, unlike the
    // real countries.
    EXPECT_EQ(ShownText("MotherCountryCode"), "Brez številke");
    EXPECT_EQ(ShownText("MotherAreaCode"), "Brez številke");
    // Croatia's mobile numbers have seven digits after 091.
    EXPECT_TRUE(ShowsTick("Student"));
    EXPECT_TRUE(ShowsTick("Father"));
    // An empty number gets the cross, just like a wrong one.
    EXPECT_TRUE(ShowsCross("Mother"));
    EXPECT_TRUE(Checked("SendToStudent"));
    EXPECT_FALSE(Checked("SendToFather"));
    ExpectMode(RecordMode::Browse);

    ChooseStudent(0);
    EXPECT_TRUE(ShowsCross("Father"));
    // Zala's number is 12345 under 041: five digits against six, and the tooltip names both
    // counts.
    EXPECT_EQ(Tooltip("Father"), "Številka v omrežni skupini 041 ima 6 števk, vpisanih je 5.");
    EXPECT_EQ(ShownText("FatherAreaCode"), "041");
    EXPECT_TRUE(Checked("StroskiSola"));
    EXPECT_FALSE(Enabled("SendToFather"));
}

TEST_F(StudentWindowTest, AnotherClassKeepsTheStudentShownUntilItHasNone)
{
    ShowStudent(0, 0);
    // Class 2.a has a student, so only the list changes and Zala stays in the fields until a row
    // is chosen. The empty class 1.b below clears them.
    Choose("ListRazredov", 2);
    EXPECT_EQ(Students(), QStringList{"Ana Lah"});
    EXPECT_EQ(Text("StudentName"), "Zala");
    Click("UrediUcenca"); // no row chosen: nothing happens
    ExpectMode(RecordMode::Browse);
    Choose("ListRazredov", 1);
    EXPECT_TRUE(Students().isEmpty());
    ExpectFieldsEmpty();
}

TEST_F(StudentWindowTest, AddsAStudentWhileNoClassWasChosen)
{
    Click("DodajUcenca");
    ExpectMode(RecordMode::Add);
    // Add mode puts an empty placeholder row into the list, here the only one because no class was
    // chosen.
    EXPECT_EQ(Students(), QStringList{""});
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    // Without a chosen class, add mode starts from the first year and its first division.
    EXPECT_EQ(ShownText("IzberiLetnik"), "1");
    EXPECT_EQ(Rows("IzberiParalelko"), (QStringList{"a", "b"}));
    EXPECT_EQ(ShownText("IzberiParalelko"), "a");
    EXPECT_TRUE(Checked("StroskiSola"));
    // Parents are set to receive messages by default and the student is not. The boxes are closed
    // all the same until a right number is typed.
    EXPECT_FALSE(Checked("SendToStudent"));
    EXPECT_TRUE(Checked("SendToFather"));
    EXPECT_TRUE(Checked("SendToMother"));
    for (const char* person : kPersons) {
        EXPECT_EQ(ShownText(Named(person, "CountryCode")), "Slovenija (386)") << person;
        EXPECT_EQ(ShownText(Named(person, "AreaCode")), "030") << person;
        EXPECT_FALSE(Enabled(Named("SendTo", person))) << person;
    }

    Type("StudentName", "Žan");
    // The first name alone is not enough; the surname typed next opens the save button.
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    Type("StudentSurname", "Novak ");
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    Choose("IzberiParalelko", 1);
    Type("FatherPhoneNum", "0123"); // saved as typed, cross and all, but not to be sent to
    Click("ShraniSpremembe");
    // Asserted, because first() on an empty list below would end the whole run instead of failing
    // this test.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Opozorilo");
    // No father's name was typed, so the line says only "oče"; a name would follow in brackets.
    EXPECT_EQ(MessageBox::ShownBoxes().first().text,
              "Učenec je shranjen. Na številko napačne oblike sporočila ne morejo biti poslana, zato je "
              "»Pošiljam sporočila« izklopljeno pri:\n"
              "– oče, 030 0123: Številka v omrežni skupini 030 ima 6 števk, vpisane so 4.\n"
              "Ko številko popravite, lahko »Pošiljam sporočila« znova vključite.");

    const qint64 id = db.ScalarInteger("SELECT MAX(ID) FROM Student");
    EXPECT_EQ(Column(id, "Name"), "Žan");
    // The blank at the end was typed and has to be stored with the rest.
    EXPECT_EQ(Column(id, "Surname"), "Novak ");
    EXPECT_EQ(Column(id, "ClassID").toLongLong(), classB);
    EXPECT_EQ(Column(id, "CountryCode"), "1");
    EXPECT_EQ(Column(id, "AreaCode"), "1");
    EXPECT_EQ(Column(id, "FathersPhoneNum"), "0123");
    EXPECT_EQ(Column(id, "FathersName"), "");
    EXPECT_EQ(Column(id, "SendToStudent"), "0");
    // The father's box was checked by default; the save turns it off because 0123 has four digits
    // and 030 takes six.
    EXPECT_EQ(Column(id, "SendToFather"), "0");
    // The mother has no number: nothing can be sent to her, and nothing is said.
    EXPECT_EQ(Column(id, "SendToMother"), "0");
    EXPECT_EQ(Column(id, "WhoseCost"), "0");
    // Back in browse mode, over the first class, which the class list does not show as chosen.
    ExpectMode(RecordMode::Browse);
    EXPECT_EQ(Students(), (QStringList{"Zala Čuk", "Bor Zupan"}));
    EXPECT_EQ(Find<QComboBox>("ListRazredov")->currentIndex(), -1);
    ExpectFieldsEmpty();
}

TEST_F(StudentWindowTest, EditingMovesAStudentToAnotherClass)
{
    ShowStudent(0, 0);
    Click("UrediUcenca");
    ExpectMode(RecordMode::Edit);
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    // Whatever the numbers, the send boxes open with edit mode, until a number changes.
    EXPECT_TRUE(Enabled("SendToFather"));
    EXPECT_TRUE(Enabled("SendToMother"));
    // Row 1 is year 2, whose only division is a, so the student moves to classC without a further
    // choice.
    Choose("IzberiLetnik", 1);
    EXPECT_EQ(Rows("IzberiParalelko"), QStringList{"a"});
    Type("FatherPhoneNum", "234567");
    // Stored as off, so one click turns it on. By now the number has six digits and the box is
    // open.
    Find<QCheckBox>("SendToFather")->click();
    Type("MotherPhoneNum", "12");
    EXPECT_FALSE(Enabled("SendToMother"));
    Click("ShraniSpremembe");

    EXPECT_EQ(Column(zala, "ClassID").toLongLong(), classC);
    EXPECT_EQ(Column(zala, "FathersPhoneNum"), "234567");
    EXPECT_EQ(Column(zala, "SendToFather"), "1");
    EXPECT_EQ(Column(zala, "MothersPhoneNum"), "12");
    EXPECT_EQ(Column(zala, "Name"), "Zala");
    // The list still shows class 1.a, which Zala has just left.
    EXPECT_EQ(Students(), QStringList{"Bor Zupan"});
    ExpectMode(RecordMode::Browse);
    ExpectFieldsEmpty();
}

TEST_F(StudentWindowTest, CancelInAddModeDropsThePlaceholderAndTheTyping)
{
    Choose("ListRazredov", 0);
    const QStringList stored = AllStudents();
    Click("DodajUcenca");
    // The placeholder is appended after the stored students and is gone again after the cancel.
    EXPECT_EQ(Students(), (QStringList{"Zala Čuk", "Bor Zupan", ""}));
    Type("StudentName", "Eva");
    Type("StudentSurname", "Kos");
    Click("PrekliciSpremembe");
    EXPECT_EQ(Students(), (QStringList{"Zala Čuk", "Bor Zupan"}));
    ExpectMode(RecordMode::Browse);
    ExpectFieldsEmpty();
    EXPECT_EQ(AllStudents(), stored);
}

TEST_F(StudentWindowTest, CancelInEditModeShowsTheStoredValuesAgain)
{
    const QStringList stored = AllStudents();
    ShowStudent(0, 1);
    Click("UrediUcenca");
    Type("StudentSurname", "Drugačen");
    ChooseText("StudentCountryCode", "Avstrija (43)");
    Find<QRadioButton>("StroskiSola")->click();
    Click("PrekliciSpremembe");
    ExpectMode(RecordMode::Browse);
    // A cancelled edit reads the stored student back into the fields, whereas a cancelled add
    // empties them.
    EXPECT_EQ(Text("StudentSurname"), "Zupan");
    EXPECT_EQ(ShownText("StudentCountryCode"), "Hrvaška (385)");
    EXPECT_TRUE(Checked("StroskiDruzina"));
    EXPECT_EQ(AllStudents(), stored);
}

TEST_F(StudentWindowTest, DeleteAsksNothingAndRemovesOnlyTheStudentRow)
{
    db.Exec(QStringLiteral("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (%1, 0)").arg(zala));
    ShowStudent(0, 0);
    Click("UrediUcenca");
    Click("BrisiUcenca");
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM Student WHERE ID = %1").arg(zala)), 0);
    // Three students were inserted, so two left means that no other row went with Zala.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student"), 2);
    // The feed row keeps pointing at the deleted key, as DeleteStudent leaves it.
    EXPECT_EQ(db.ScalarInteger("SELECT StudentID FROM ListBoxFeed"), zala);
    ExpectMode(RecordMode::Browse);
    EXPECT_EQ(Students(), QStringList{"Bor Zupan"});
    // The deleted student stays in view until another is chosen.
    EXPECT_EQ(Text("StudentName"), "Zala");
}

TEST_F(StudentWindowTest, ClosingWithAnEditPendingDiscardsIt)
{
    const QStringList stored = AllStudents();
    // Both ways into an unsaved change are tried, over the same form object, which has to start
    // afresh each time it is opened again.
    for (const char* entry : {"UrediUcenca", "DodajUcenca"}) {
        ShowStudent(0, 0);
        Click(entry);
        Type("StudentName", "Nekdo");
        Type("StudentSurname", "Drug");
        form.close();
        EXPECT_FALSE(form.isVisible()) << entry;
        EXPECT_EQ(AllStudents(), stored) << entry;
        Open();
        ExpectMode(RecordMode::Browse);
        ExpectFieldsEmpty();
        EXPECT_TRUE(Students().isEmpty());
    }
}

TEST_F(StudentWindowTest, AStoredCostOfNeitherPayerIsShownAsNeitherAndKept)
{
    db.Exec(QStringLiteral("UPDATE Student SET WhoseCost = 7 WHERE ID = %1").arg(zala));
    // Showing Bor first leaves one cost button checked. Qt does not let the checked button of an
    // exclusive group simply be unchecked, so passing on to Zala is the hard case.
    ShowStudent(0, 1); // the family pays for Bor
    ChooseStudent(0);
    EXPECT_FALSE(Checked("StroskiSola"));
    EXPECT_FALSE(Checked("StroskiDruzina"));
    Click("UrediUcenca");
    Type("StudentName", "Zalka");
    Click("ShraniSpremembe");
    EXPECT_EQ(Column(zala, "Name"), "Zalka");
    // With neither button checked, the save must leave the stored 7 and not fall back to the 0 of
    // a new student.
    EXPECT_EQ(Column(zala, "WhoseCost"), "7");
}

TEST_F(StudentWindowTest, SaveFollowsNamesYearAndDivisionButNotTheParents)
{
    Click("DodajUcenca");
    Type("StudentName", " ");
    Type("StudentSurname", " ");
    EXPECT_TRUE(Enabled("ShraniSpremembe")); // blanks count as filled
    Type("StudentSurname", "");
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    Type("StudentSurname", "Kos");
    // The parents' names and the choice of payer do not close the save button.
    Type("FatherName", "");
    Find<QRadioButton>("StroskiDruzina")->click();
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
}

TEST_F(StudentWindowTest, AFailedSaveKeepsTheModeAndTheTypingAndShowsTheEngine)
{
    const QStringList stored = AllStudents();
    // SQLite's RAISE(ABORT) makes each insert fail with this text, which stands in for a full
    // disk. Updates and deletes are not affected.
    db.Exec("CREATE TRIGGER Full BEFORE INSERT ON Student BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    Click("DodajUcenca");
    Type("StudentName", "Eva");
    Type("StudentSurname", "Kos");
    Type("StudentPhoneNum", "234567");
    Click("ShraniSpremembe");
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes().first().contains("database or disk is full")) << ErrorBoxes().first().toStdString();
    ExpectMode(RecordMode::Add);
    // The placeholder row stays after the failure, because add mode goes on.
    EXPECT_EQ(Students(), QStringList{""});
    EXPECT_EQ(Text("StudentSurname"), "Kos");
    EXPECT_TRUE(ShowsTick("Student"));
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    EXPECT_EQ(AllStudents(), stored);

    db.Exec("DROP TRIGGER Full");
    Click("ShraniSpremembe");
    // Boxes add up over the test, so still one means that the second save raised no new error.
    EXPECT_EQ(ErrorBoxes().size(), 1);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student WHERE Surname = 'Kos' AND PhoneNum = '234567'"), 1);
    ExpectMode(RecordMode::Browse);
}

TEST_F(StudentWindowTest, AReadOnlyDatabaseRefusesAChangeAndADelete)
{
    const QStringList stored = AllStudents();
    ShowStudent(0, 1);
    Click("UrediUcenca");
    Type("StudentName", "Borut");
    // query_only applies to a single connection, so this works only because the form writes
    // through db's own. Reading goes on as before.
    db.Exec("PRAGMA query_only = ON");
    Click("ShraniSpremembe");
    ASSERT_EQ(ErrorBoxes().size(), 1);
    ExpectMode(RecordMode::Edit);
    EXPECT_EQ(Text("StudentName"), "Borut");

    // The list is read again, and the student that is still there stays chosen.
    Click("BrisiUcenca");
    // One box from the save and one from the delete.
    EXPECT_EQ(ErrorBoxes().size(), 2);
    ExpectMode(RecordMode::Edit);
    EXPECT_EQ(Students(), (QStringList{"Zala Čuk", "Bor Zupan"}));
    EXPECT_EQ(Find<QListWidget>("StudentGBListBox")->currentRow(), 1);
    EXPECT_EQ(Text("StudentName"), "Borut");
    EXPECT_EQ(AllStudents(), stored);

    db.Exec("PRAGMA query_only = OFF");
    Click("ShraniSpremembe");
    // The typing survived both failures, so the same text is saved once writing is allowed again.
    EXPECT_EQ(Column(bor, "Name"), "Borut");
}

TEST_F(StudentWindowTest, ADatabaseLockedByAnotherProgramFailsTheSaveWithoutAHang)
{
    // Limits SQLite's wait for a lock to 50 milliseconds, after which the save fails with an
    // error.
    db.Exec("PRAGMA busy_timeout = 50");
    ShowStudent(0, 0);
    Click("UrediUcenca");
    Type("StudentSurname", "Čukova");
    HeldByAnotherProgram held(db.Path(), "BEGIN EXCLUSIVE");
    Click("ShraniSpremembe");
    // Released before the checks, since Column has to read the database that the other program
    // holds.
    held.Release();
    ASSERT_EQ(ErrorBoxes().size(), 1);
    ExpectMode(RecordMode::Edit);
    EXPECT_EQ(Column(zala, "Surname"), "Čuk");
    Click("ShraniSpremembe");
    EXPECT_EQ(Column(zala, "Surname"), "Čukova");
}

TEST_F(StudentWindowTest, AStudentThatCouldNotBeReadLeavesNoOtherStudentToEditOrDelete)
{
    db.Exec("PRAGMA busy_timeout = 50");
    ShowStudent(0, 0);
    ASSERT_EQ(Text("StudentSurname"), "Čuk");
    const QStringList stored = AllStudents();
    HeldByAnotherProgram held(db.Path(), "BEGIN EXCLUSIVE");
    // The locked database cannot give Bor's row. The fields have to be emptied, or Zala's values
    // would stand beside Bor's row in the list.
    ChooseStudent(1);
    held.Release();
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_EQ(Text("StudentName"), "");
    EXPECT_EQ(Text("StudentSurname"), "");

    // No student is loaded, so the edit button does nothing and the delete button stays closed.
    Click("UrediUcenca");
    ExpectMode(RecordMode::Browse);
    Click("BrisiUcenca");
    EXPECT_EQ(AllStudents(), stored);

    ChooseStudent(1);
    EXPECT_EQ(Text("StudentSurname"), "Zupan");
}

TEST_F(StudentWindowTest, ACancelThatCannotReadTheStoredStudentLeavesNoTypingToEditAgain)
{
    db.Exec("PRAGMA busy_timeout = 50");
    ShowStudent(0, 0);
    Click("UrediUcenca");
    Type("StudentSurname", "Čukova");
    const QStringList stored = AllStudents();
    HeldByAnotherProgram held(db.Path(), "BEGIN EXCLUSIVE");
    Click("PrekliciSpremembe");
    held.Release();
    ASSERT_EQ(ErrorBoxes().size(), 1);
    // The cancel leaves edit mode even though the stored values could not be read, and it empties
    // the fields so that the typed Čukova does not pass for the stored surname.
    ExpectMode(RecordMode::Browse);
    EXPECT_EQ(Text("StudentSurname"), "");

    Click("UrediUcenca");
    // With no student loaded, edit mode does not open, so an empty surname cannot be saved over
    // the real one.
    ExpectMode(RecordMode::Browse);
    EXPECT_EQ(AllStudents(), stored);
}

TEST_F(StudentWindowTest, NamesTakeOnlyWhatWindows1250CanWriteAndAreStoredExactly)
{
    ShowStudent(0, 0);
    Click("UrediUcenca");
    Type("MotherName", "Ђурђа");
    // None of the Cyrillic letters is in the code page, so no key is taken and the old name stays.
    EXPECT_EQ(Text("MotherName"), "Marija");
    Paste("StudentPhoneNum", "٢٣٤٥٦٧");
    // Arabic-Indic digits are turned into the plain digits of the same value.
    EXPECT_EQ(Text("StudentPhoneNum"), "234567");
    // All of these characters are in Windows-1250, and the quote and the dashes must arrive in the
    // column as typed.
    Type("MotherName", "Đurđa „Š€“ O'Hara; --");
    Click("ShraniSpremembe");
    EXPECT_EQ(Column(zala, "MothersName"), "Đurđa „Š€“ O'Hara; --");
}

// A name copied from another program may bring a line break or a bell with it:
// pasted, it is refused at the save with the field and the character named.
TEST_F(StudentWindowTest, APastedControlCharacterIsRefusedWithTheFieldNamed)
{
    ShowStudent(0, 0);
    Click("UrediUcenca");
    for (const auto& [field, pasted, message] :
         {std::tuple{"StudentName", "Zala\nMarija",
                     "Ime učenca ima prelom vrstice (U+000A), ki ga v besedilu ne sme biti; odstranite ga in shranite "
                     "znova."},
          std::tuple{"MotherSurname", "Novak\a",
                     "Priimek matere ima nadzorni znak U+0007, ki ga v besedilu ne sme biti; odstranite ga in "
                     "shranite znova."}}) {
        // Clears the box of the round before, so that the count of one below belongs to this
        // field.
        MessageBox::ClearShownBoxes();
        auto* edit = Find<QLineEdit>(field);
        const QString before = edit->text();
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        edit->setFocus();
        edit->selectAll();
        // Goes through the real clipboard and the paste shortcut, because insert, which Paste
        // uses, is a different way into the field.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The field keeps the control character. Nothing is refused until the save, so the user
        // can see and correct the text.
        ASSERT_EQ(edit->text(), QString::fromUtf8(pasted)) << field;
        Click("ShraniSpremembe");
        ASSERT_EQ(ErrorBoxes().size(), 1) << field;
        EXPECT_EQ(ErrorBoxes().first(), QString::fromUtf8(message));
        ExpectMode(RecordMode::Edit);
        // Typed out again, the save goes through.
        edit->selectAll();
        // Puts the old text back, so that the next round can fail only on its own field.
        TypeKeys(edit, before);
    }
    EXPECT_EQ(Column(zala, "Name"), "Zala");
    Click("ShraniSpremembe");
    ExpectMode(RecordMode::Browse);
}

// The phone group after each kind of text put in at once, from a fresh add mode:
// send box closed, tooltip off.
struct NumberCase {
    const char* name;
    const char* person;
    const char* number;
    // In the cases below the tick and the open send box go together, and the tooltip is empty
    // exactly when both are on.
    bool tick;
    const char* tooltip;
    bool sendEnabled;
};

using CaseTable::PrintTo;

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PhoneGroupHandlers : public StudentWindowTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(PhoneGroupHandlers, MarkTheNumberAndOpenTheSendBoxOnlyForTheRightForm)
{
    const NumberCase& number = GetParam();
    Click("DodajUcenca");
    // Put in with one edit, so the marks come from the finished text and not from the shorter ones
    // that typing passes through.
    Paste(Named(number.person, "PhoneNum"), QString::fromUtf8(number.number));
    EXPECT_EQ(ShowsTick(number.person), number.tick);
    EXPECT_EQ(ShowsCross(number.person), !number.tick);
    EXPECT_EQ(Tooltip(number.person), QString::fromUtf8(number.tooltip));
    EXPECT_EQ(Enabled(Named("SendTo", number.person)), number.sendEnabled);
}

// Add mode starts on 030, which takes six digits, so 9, 7 and 5 digits are refused with their
// count. $30D40, +23456 and 23456a have six characters each and are refused for the character
// instead.
INSTANTIATE_TEST_SUITE_P(
    Numbers, PhoneGroupHandlers,
    ::testing::Values(
        NumberCase{"StudentSixDigits", "Student", "234567", true, "", true},
        NumberCase{"FatherFirstIsOne", "Father", "123456", true, "", true},
        NumberCase{"FatherHexadecimal", "Father", "$30D40", false,
                   "Številka ima znak »$«, ki ga v telefonski številki ne more biti.", false},
        NumberCase{"StudentNine", "Student", "123456789", false,
                   "Številka v omrežni skupini 030 ima 6 števk, vpisanih je 9.", false},
        NumberCase{"MotherSevenDigits", "Mother", "2345678", false,
                   "Številka v omrežni skupini 030 ima 6 števk, vpisanih je 7.", false},
        NumberCase{"FatherFiveDigits", "Father", "23456", false,
                   "Številka v omrežni skupini 030 ima 6 števk, vpisanih je 5.", false},
        NumberCase{"MotherPlusFive", "Mother", "+23456", false,
                   "Številka ima znak »+«, ki ga v telefonski številki ne more biti.", false},
        NumberCase{"StudentLetter", "Student", "23456a", false,
                   "Številka ima znak »a«, ki ga v telefonski številki ne more biti.", false},
        NumberCase{"FatherTrailingBlank", "Father", "234567 ", false,
                   "Številka ima presledek; vpišite jo brez presledkov.", false}),
    CaseName());

class NumberPlanOfTheLiveCheck : public StudentWindowTest, public ::testing::WithParamInterface<NumberPlanCase> {};

// The father's number typed under its country and area code, as the sending run
// and the import take it; a refused one is saved without sending, and said so.
TEST_P(NumberPlanOfTheLiveCheck, MarksTheNumberAndSavesTheSendBoxOnlyForANumberThePlanHas)
{
    const NumberPlanCase& c = GetParam();
    // An empty sentTo marks a number that the plan refuses; the expected tick, send box, column
    // and warning all follow from it.
    const bool accepted = *c.sentTo != '\0';
    Click("DodajUcenca");
    Type("StudentName", "Jan");
    Type("StudentSurname", "Kos");
    Type("FatherName", "Peter");
    // The country goes first, because choosing it refills the list of area codes.
    ChooseText("FatherCountryCode", QString::fromUtf8(c.countryRow));
    ChooseText("FatherAreaCode", QString::fromUtf8(c.areaRow));
    Type("FatherPhoneNum", QString::fromUtf8(c.subscriber));
    EXPECT_EQ(ShowsTick("Father"), accepted);
    EXPECT_EQ(Tooltip("Father"), QString::fromUtf8(c.reason));
    EXPECT_EQ(Enabled("SendToFather"), accepted);
    // The box stays checked even when it is closed for a wrong number; only the save turns the
    // stored flag off.
    EXPECT_TRUE(Checked("SendToFather")); // the default for a parent
    Click("ShraniSpremembe");

    const qint64 id = db.ScalarInteger("SELECT MAX(ID) FROM Student");
    EXPECT_EQ(Column(id, "FathersPhoneNum"), QString::fromUtf8(c.subscriber));
    EXPECT_EQ(Column(id, "SendToFather"), accepted ? "1" : "0");
    QStringList warnings;
    for (const MessageBox::ShownBox& box : MessageBox::ShownBoxes()) warnings << box.text;
    // The texts are filled in by one call to arg, so a % in a number or a reason is not taken for
    // another place marker.
    const QString refused = QStringLiteral("Učenec je shranjen. Na številko napačne oblike sporočila ne morejo biti "
                                           "poslana, zato je »Pošiljam sporočila« izklopljeno pri:\n"
                                           "– oče (Peter), %1 %2: %3\n"
                                           "Ko številko popravite, lahko »Pošiljam sporočila« znova vključite.")
                                .arg(QString::fromUtf8(c.areaRow), QString::fromUtf8(c.subscriber),
                                     QString::fromUtf8(c.reason));
    // Comparing the whole list also proves that an accepted number raises no box and that the
    // mother and the student, who have no numbers, are not mentioned.
    EXPECT_EQ(warnings, accepted ? QStringList() : QStringList{refused});
}

INSTANTIATE_TEST_SUITE_P(Table, NumberPlanOfTheLiveCheck, ::testing::ValuesIn(kNumberPlanCases), CaseName());

TEST_F(StudentWindowTest, AStoredSendFlagBesideAWrongNumberIsSavedOffUntilTheNumberIsMended)
{
    // Writes flags beside wrong numbers directly into the table, a state that the window itself
    // does not save.
    db.Exec(QStringLiteral("UPDATE Student SET SendToFather = 1, MothersPhoneNum = '12', SendToMother = 1 "
                           "WHERE ID = %1").arg(zala));
    ShowStudent(0, 0);
    Click("UrediUcenca");
    EXPECT_TRUE(Checked("SendToFather"));
    Click("ShraniSpremembe");
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    // Both parents are named, each with the wording for the count: "vpisanih je 5", but the
    // Slovene dual "vpisani sta 2".
    EXPECT_EQ(MessageBox::ShownBoxes().first().text,
              "Učenec je shranjen. Na številko napačne oblike sporočila ne morejo biti poslana, zato je "
              "»Pošiljam sporočila« izklopljeno pri:\n"
              "– oče (Janez Čuk), 041 12345: Številka v omrežni skupini 041 ima 6 števk, vpisanih je 5.\n"
              "– mati (Marija Čuk), 030 12: Številka v omrežni skupini 030 ima 6 števk, vpisani sta 2.\n"
              "Ko številko popravite, lahko »Pošiljam sporočila« znova vključite.");
    EXPECT_EQ(Column(zala, "SendToFather"), "0");
    EXPECT_EQ(Column(zala, "SendToMother"), "0");
    // Only the flag is taken back; the wrong number stays as it was, for the user to correct.
    EXPECT_EQ(Column(zala, "FathersPhoneNum"), "12345");

    MessageBox::ClearShownBoxes();
    ShowStudent(0, 0);
    Click("UrediUcenca");
    Type("FatherPhoneNum", "123456");
    EXPECT_TRUE(Enabled("SendToFather"));
    // A right number opens the box but does not check it again, since the stored flag is now off.
    // The user has to click it.
    EXPECT_FALSE(Checked("SendToFather"));
    Find<QCheckBox>("SendToFather")->click();
    Click("ShraniSpremembe");
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_EQ(Column(zala, "SendToFather"), "1");
    EXPECT_EQ(Column(zala, "FathersPhoneNum"), "123456");
}

TEST_F(StudentWindowTest, TextThatIsNoNumberKeepsTheTooltipAndTheSendBoxAsTheyWere)
{
    Click("DodajUcenca");
    Type("FatherPhoneNum", "234567");
    Find<QCheckBox>("SendToFather")->click(); // unchecked by the user
    Type("FatherPhoneNum", "");
    EXPECT_TRUE(ShowsCross("Father"));
    // An empty field gets the cross but leaves the box and the tooltip as 234567 left them: open,
    // and without text.
    EXPECT_TRUE(Enabled("SendToFather"));
    EXPECT_FALSE(Checked("SendToFather"));
    EXPECT_EQ(Tooltip("Father"), "");
    Type("FatherPhoneNum", "12345");
    // Five digits are a number, though a wrong one, and so they close the box that the empty text
    // had left open.
    EXPECT_FALSE(Enabled("SendToFather"));
    EXPECT_EQ(Tooltip("Father"), "Številka v omrežni skupini 030 ima 6 števk, vpisanih je 5.");
    // A letter is no number either, and says so.
    Type("FatherPhoneNum", "x");
    EXPECT_EQ(Tooltip("Father"), "Številka ima znak »x«, ki ga v telefonski številki ne more biti.");
    EXPECT_FALSE(Enabled("SendToFather"));
    EXPECT_FALSE(Checked("SendToFather"));
}

TEST_F(StudentWindowTest, ANewCountryStartsFromItsFirstAreaCodeAndIsStored)
{
    ShowStudent(0, 0);
    Click("UrediUcenca");
    // The countries are in the order of their names, with the row for no number sorted among them.
    EXPECT_EQ(Rows("FatherCountryCode"), (QStringList{"Avstrija (43)", "Brez številke", "Hrvaška (385)", "Italija (39)",
                                                      "Madžarska (36)", "Slovenija (386)"}));
    ChooseText("FatherCountryCode", "Hrvaška (385)");
    EXPECT_EQ(Rows("FatherAreaCode"), (QStringList{"091", "092", "095", "097", "098", "099"}));
    EXPECT_EQ(ShownText("FatherAreaCode"), "091");
    ChooseText("FatherAreaCode", "095");
    ChooseText("FatherCountryCode", "Madžarska (36)");
    // The choice of 095 is not carried over; a new country starts from its own first area code.
    EXPECT_EQ(ShownText("FatherAreaCode"), "06 20");
    ChooseText("FatherAreaCode", "06 30");
    // The number and its send box are not the country's business.
    EXPECT_EQ(Text("FatherPhoneNum"), "12345");
    Click("ShraniSpremembe");
    EXPECT_EQ(Column(zala, "FathersCountryCode"), "6");
    // The key of this area code is looked up by its description instead of being written into the
    // test.
    EXPECT_EQ(Column(zala, "FathersAreaCode"),
              QString::number(db.ScalarInteger("SELECT ID FROM AreaCodeTable WHERE AreaCodeDesc = '06 30'")));
}

TEST_F(StudentWindowTest, DefaultCodesAreTheLastSlovenijaButNeverTheNoNumberRow)
{
    // Country 5 is the row for no number. Even under the name Slovenija it must not become the
    // default.
    db.Exec("UPDATE Country SET Name = 'Slovenija' WHERE ID = 5");
    db.Exec("INSERT INTO Country (ID, Name, CountryCode) VALUES (9, 'Slovenija', '999')");
    db.Exec("INSERT INTO AreaCodeTable (Country, AreaCode, AreaCodeDesc) VALUES (9, '7', '07')");
    // The highest key of all, but spelled with a small letter. The match minds the case, so
    // country 9 is the last that counts.
    db.Exec("INSERT INTO Country (ID, Name, CountryCode) VALUES (10, 'slovenija', '998')");
    db.Exec("INSERT INTO AreaCodeTable (Country, AreaCode, AreaCodeDesc) VALUES (10, '8', '08')");
    Click("DodajUcenca");
    EXPECT_EQ(ShownText("MotherCountryCode"), "Slovenija (999)");
    EXPECT_EQ(ShownText("MotherAreaCode"), "07");
    Type("StudentName", "Ana");
    Type("StudentSurname", "Kos");
    Click("ShraniSpremembe");
    EXPECT_EQ(db.ScalarInteger("SELECT MothersCountryCode FROM Student WHERE Surname = 'Kos'"), 9);
}

TEST_F(StudentWindowTest, ACountryWithoutAreaCodesCannotBeSavedAndTheGroupSaysWhy)
{
    db.Exec("INSERT INTO Country (Name, CountryCode) VALUES ('Lihtenštajn', '423')");
    ShowStudent(0, 0);
    Click("UrediUcenca");
    EXPECT_FALSE(Find<QLabel>("MotherCodesNote")->isVisible());
    ChooseText("MotherCountryCode", "Lihtenštajn (423)");
    // A country without area codes leaves the list empty, so there is no code to save; the note
    // says so and the save button closes.
    EXPECT_EQ(Find<QComboBox>("MotherAreaCode")->count(), 0);
    EXPECT_TRUE(Find<QLabel>("MotherCodesNote")->isVisible());
    EXPECT_EQ(Find<QLabel>("MotherCodesNote")->text(), "Država nima omrežnih skupin.");
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    ChooseText("MotherCountryCode", "Italija (39)");
    EXPECT_FALSE(Find<QLabel>("MotherCodesNote")->isVisible());
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    Click("ShraniSpremembe");
    EXPECT_EQ(Column(zala, "MothersCountryCode"), "4");
    // The join finds a row only if the saved area code exists, so 1 proves that Italy came with a
    // real code of its own.
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM Student s JOIN AreaCodeTable a "
                                              "ON s.MothersAreaCode = a.ID WHERE s.ID = %1")
                                   .arg(zala)),
              1);
}

TEST_F(StudentWindowTest, AStudentWhoseCodesNameNoRowIsListedShownAndMustGetCodesToBeSaved)
{
    // The student's country and area code are both lost, the father's area code alone, so the two
    // groups have to ask for different things.
    const qint64 lost = InsertStudent(db, {.name = "Ivo",
                                           .surname = "Brez",
                                           .classId = classB,
                                           .studentPhone = {99, 98, "234567"},
                                           .fatherPhone = {1, 98, "234567"}});
    ShowStudent(1, 0);
    EXPECT_EQ(Students(), QStringList{"Ivo Brez"});
    EXPECT_EQ(Text("StudentName"), "Ivo");
    // No row is chosen for a lost code; choosing the first one instead would give the student a
    // country that was never stored.
    EXPECT_EQ(Find<QComboBox>("StudentCountryCode")->currentIndex(), -1);
    EXPECT_EQ(ShownText("FatherCountryCode"), "Slovenija (386)");
    EXPECT_EQ(Find<QComboBox>("FatherAreaCode")->currentIndex(), -1);
    // No message can go to a number without its codes.
    EXPECT_TRUE(ShowsCross("Student"));
    EXPECT_EQ(Tooltip("Student"), "Izberite državo.");
    Click("UrediUcenca");
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    EXPECT_EQ(Find<QLabel>("StudentCodesNote")->text(), "Izberite državo.");
    EXPECT_EQ(Find<QLabel>("FatherCodesNote")->text(), "Izberite omrežno skupino.");
    ChooseText("StudentCountryCode", "Avstrija (43)");
    // Austria brings its first area code along, which completes the student's group. The father's
    // missing code still blocks the save.
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    Choose("FatherAreaCode", 1);
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    Click("ShraniSpremembe");
    EXPECT_EQ(Column(lost, "CountryCode"), "3");
    // Row 1 of the Slovenian codes is the second one, with key 2.
    EXPECT_EQ(Column(lost, "FathersAreaCode"), "2");
}

TEST_F(StudentWindowTest, AClassOfTwentyThousandStudentsListsAndLoadsEveryRow)
{
    // The recursive query counts from 1 to 20000. Padding to five digits makes text order equal to
    // number order, so row 12344 holds Priimek12345. arg fills in the lowest marker, %1, and
    // leaves %05d to printf.
    db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "INSERT INTO Student (Name, Surname, ClassID, CountryCode, AreaCode, PhoneNum, WhoseCost) "
                           "SELECT 'Učenec' || i, printf('Priimek%05d', i), %1, 1, 1, '234567', 0 FROM n")
                .arg(classB));
    Choose("ListRazredov", 1);
    ASSERT_EQ(Students().size(), 20000);
    ChooseStudent(19999);
    EXPECT_EQ(Text("StudentName"), "Učenec20000");
    ChooseStudent(12344);
    EXPECT_EQ(Text("StudentSurname"), "Priimek12345");
}

// Opens the form over a database without classes or students, so it starts from the base fixture
// and not from StudentWindowTest.
class EmptySchoolTest : public RecordWindowFixture<TStudentManageForm> {
protected:
    void SetUp() override
    {
        RecordWindowFixture::SetUp();
        Open();
    }
};

TEST_F(EmptySchoolTest, WithoutClassesAddModeOpensButCannotSave)
{
    EXPECT_EQ(Find<QComboBox>("ListRazredov")->count(), 0);
    // There is no student to edit, so the click changes nothing and the add button stays open.
    Click("UrediUcenca");
    EXPECT_TRUE(Enabled("DodajUcenca"));
    Click("DodajUcenca");
    EXPECT_TRUE(Enabled("PrekliciSpremembe"));
    EXPECT_EQ(Find<QComboBox>("IzberiLetnik")->count(), 0);
    EXPECT_EQ(Find<QComboBox>("IzberiParalelko")->count(), 0);
    TypeKeys(Find<QLineEdit>("StudentName"), "Ana");
    TypeKeys(Find<QLineEdit>("StudentSurname"), "Kos");
    // Both names are filled, so what closes the save button is the missing year and division.
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    Click("PrekliciSpremembe");
    EXPECT_TRUE(Enabled("DodajUcenca"));
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student"), 0);
    EXPECT_TRUE(ErrorBoxes().isEmpty());
}

} // namespace

namespace {

// Five students in class 2.a, listed by surname: Lah, Mrak, Novak, Oblak, Potočnik.
class StudentClickTest : public StudentWindowTest {
protected:
    void SetUp() override
    {
        StudentWindowTest::SetUp();
        // Inserted out of alphabetical order, so that a row number confused with the order of the
        // keys picks the wrong student.
        for (const char* surname : {"Potočnik", "Novak", "Mrak", "Oblak"})
            ids << InsertStudent(
                db,
                {.name = "Jan", .surname = surname, .classId = classC, .fathersSurname = QString::fromUtf8(surname)});
        // The base has already opened the form, so it is closed and opened again over the added
        // students.
        form.close();
        Open();
        Choose("ListRazredov", 2);
    }
    QList<qint64> ids; // Potočnik, Novak, Mrak, Oblak
};

TEST_F(StudentClickTest, TheClickedStudentIsTheOneEditedAndDeleted)
{
    ASSERT_EQ(Students(), (QStringList{"Ana Lah", "Jan Mrak", "Jan Novak", "Jan Oblak", "Jan Potočnik"}));
    const QStringList before = AllStudents();
    ChooseStudent(2);
    Click("UrediUcenca");
    ExpectMode(RecordMode::Edit);
    EXPECT_EQ(Text("StudentName"), "Jan");
    EXPECT_EQ(Text("StudentSurname"), "Novak");
    // Four students share the first name Jan; the father's surname shows that the whole record
    // belongs to the clicked row.
    EXPECT_EQ(Text("FatherSurname"), "Novak");
    Click("BrisiUcenca");
    // ids follows the order of insertion, so Novak is at 1 although the list shows him in row 2.
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM Student WHERE ID = %1").arg(ids.at(1))), 0);
    // Three students from the base and four from here, less the deleted one.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student"), 6);
    QStringList expected = before;
    // The bar after the key keeps key 5 from also matching a line that begins with 50.
    expected.removeIf([this](const QString& row) { return row.startsWith(QString::number(ids.at(1)) + u'|'); });
    EXPECT_EQ(AllStudents(), expected);
    EXPECT_EQ(Students(), (QStringList{"Ana Lah", "Jan Mrak", "Jan Oblak", "Jan Potočnik"}));
}

TEST_F(StudentClickTest, TheArrowKeysChooseTheNextStudent)
{
    ChooseStudent(1);
    // The viewport passes the key on to the list. Two presses lead from row 1 to row 3, which is
    // Oblak.
    QTest::keyClick(Find<QListWidget>("StudentGBListBox")->viewport(), Qt::Key_Down);
    QTest::keyClick(Find<QListWidget>("StudentGBListBox")->viewport(), Qt::Key_Down);
    EXPECT_EQ(Text("StudentSurname"), "Oblak");
    Click("UrediUcenca");
    Type("StudentName", "Tine");
    Click("ShraniSpremembe");
    EXPECT_EQ(Column(ids.at(3), "Name"), "Tine");
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student WHERE Name = 'Tine'"), 1);
}

struct KeyCase {
    const char* name;
    const char* entry; // the button pressed first; none for browsing
    bool closes;
};

class StudentKeysTest : public StudentWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(StudentKeysTest, EscapeClosesOnlyInBrowseMode)
{
    ShowStudent(0, 0);
    const QStringList stored = AllStudents();
    if (GetParam().entry) Click(GetParam().entry);
    // Sent to the widget that has the focus, as a real key press would be, so the test also covers
    // a field that might take Escape for itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(form.isVisible(), !GetParam().closes);
    // An open window is not enough: the cancel button must still be enabled, which shows that
    // Escape did not end the edit either.
    if (!GetParam().closes) {
        EXPECT_TRUE(Enabled("PrekliciSpremembe"));
    }
    EXPECT_EQ(AllStudents(), stored);
}

INSTANTIATE_TEST_SUITE_P(Modes, StudentKeysTest,
                         ::testing::Values(KeyCase{"Browse", nullptr, true}, KeyCase{"Edit", "UrediUcenca", false},
                                           KeyCase{"Add", "DodajUcenca", false}),
                         CaseName());

TEST_F(StudentWindowTest, TypingRightAfterAddOrEditLandsInTheFirstName)
{
    Choose("ListRazredov", 0);
    Click("DodajUcenca");
    // No field is named here; the letters reach StudentName only if the add button moved the focus
    // there.
    QTest::keyClicks(QApplication::focusWidget(), "Eva");
    EXPECT_EQ(Text("StudentName"), "Eva");
    Click("PrekliciSpremembe");
    ChooseStudent(1);
    Click("UrediUcenca");
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("StudentName"));
}

// "Podatki o osebi …" on the pupil chosen with a click: the erasure asks, says what
// it did, and the class list no longer holds the pupil.
TEST_F(StudentWindowTest, PodatkiOOsebiErasesTheChosenPupilAfterAsking)
{
    // The number of Zala's father in full: 386, then 041 without its zero, then 12345. This is how
    // the erasure finds the message.
    InsertSentMessage(db, {"+3864112345", "Oče, roditeljski sestanek.", 1});
    ShowStudent(0, 0);
    ASSERT_EQ(Text("StudentName"), "Zala");
    // Set up before the click that opens the dialog, because the test has no turn of its own while
    // a modal dialog is running.
    WhenModalShown(
        "PersonDataDialog",
        [](QDialog& dialog) {
            // The answer has to be ready before the button is pressed, since the question comes up
            // during that click.
            MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
            QTest::mouseClick(RequireChild<QPushButton>(dialog, QStringLiteral("OsebaIzbrisi")), Qt::LeftButton);
        },
        &form);
    Click("PodatkiOOsebi");
    // The question and the report of the result; both texts are checked below.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 2);
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text.toStdString(),
              "Izbrišem učenca Zala Čuk in številke ter besedila sporočil njemu in njegovim staršem? Tega ni mogoče "
              "preklicati.");
    EXPECT_EQ(MessageBox::ShownBoxes().at(1).text.toStdString(), "Izbrisanih vrstic dnevnika: 1.");
    EXPECT_EQ(Students(), QStringList{"Bor Zupan"});
    // The row of the log stays and only its contents go: the recipient's number is replaced by the
    // word "izbrisano".
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS WHERE RecepientNumber = 'izbrisano'"), 1);
}

} // namespace
