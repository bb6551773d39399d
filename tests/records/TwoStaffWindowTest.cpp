// Ana works in a window while Bojan, at another computer, changes the same rows:
// what Ana's window says and shows, and what it keeps of what she typed.
#include "RecordWindowFixture.h"
#include "ShownDialog.h"
#include "SchoolRows.h"
#include "TwoStaff.h"

#include "data/Query.h"
#include "records/ClassRecords.h"
#include "records/Promotion.h"
#include "records/SchoolRecord.h"
#include "records/StudentRows.h"
#include "windows/records/ClassMgmnt.h"
#include "windows/records/PrestaviMgmnt.h"
#include "windows/records/SchoolMgmnt.h"
#include "windows/records/StudentMgmnt.h"

#include <QAbstractItemView>
#include <QLabel>
#include <memory>

namespace {

// Ana's clock stands before Bojan's although her save comes after his. A save is accepted or
// refused by the row's version, so the order of the times does not matter.
const QDateTime kAnaWorks(QDate(2027, 1, 2), QTime(10, 15, 30));
const QDateTime kBojanSaves(QDate(2027, 1, 2), QTime(10, 17, 5));

// One window of Ana's over the two staff's database; Bojan writes as another
// program would, through the same operations.
template <typename Form>
class TwoStaffWindow : public ::testing::TestWithParam<Backend> {
protected:
    // The list of shown boxes belongs to MessageBox and not to the fixture, so boxes from an
    // earlier test have to be cleared or the counts below would be wrong.
    TwoStaffWindow() : staff(GetParam(), TempDatabase::Content::ReferenceRows)
    {
        staff.Ana().SetNow(kAnaWorks);
        staff.Bojan().SetNow(kBojanSaves);
        MessageBox::ClearShownBoxes();
    }

    // Called after a test has made its rows, so that the form can load them. It waits until the
    // window is exposed and active, as simulated keys and clicks depend on that. A failed ASSERT
    // here leaves only this helper; the test itself goes on.
    void Open()
    {
        form = std::make_unique<Form>(staff.Ana(), &main);
        form->FormCreate();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    template <typename Control>
    Control* Find(const char* name)
    {
        // Controls are looked up by object name, so renaming one in a form breaks these tests when
        // they run and not when they compile.
        return RequireChild<Control>(*form, QString::fromLatin1(name));
    }
    void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    QString Text(const char* name) { return Find<QLineEdit>(name)->text(); }
    void Type(const char* name, const QString& text)
    {
        auto* field = Find<QLineEdit>(name);
        // Selecting the old text makes the typed keys replace it instead of adding to it.
        field->selectAll();
        TypeKeys(field, text);
    }
    void ClickRow(const char* list, int row)
    {
        auto* widget = Find<QListWidget>(list);
        // item gives null for a row outside the list, and the line below would use it unchecked.
        ASSERT_NE(widget->item(row), nullptr) << list << " has no row " << row;
        // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and
        // not to the list widget around it.
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(row)).center());
    }
    void ClickPopupRow(const char* list, int row)
    {
        auto* comboBox = Find<QComboBox>(list);
        comboBox->showPopup();
        QAbstractItemView* view = comboBox->view();
        // The popup may open and close with a delay, so both changes are waited for; a click sent
        // too early would miss the row.
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        const QModelIndex index = view->model()->index(row, comboBox->modelColumn());
        // Cut to the visible part, so that the centre lies inside the viewport even when the row
        // is partly out of sight.
        const QRect place = view->visualRect(index).intersected(view->viewport()->rect());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    }
    // Every row's Row column, joined by commas.
    QString Stored(const QString& sql)
    {
        // Reads from the database and not from the form, so it shows what was really stored. The
        // query has to name its column Row.
        Query query(staff.Ana());
        query.SetSql(sql);
        query.Open();
        QStringList rows;
        for (; !query.AtEnd(); query.Next()) rows << query.ReadText("Row");
        return rows.join(u',');
    }

    TwoStaff staff;
    QWidget main;
    // Declared last and so destroyed first, while the staff's connection and the main widget it
    // was built with still exist.
    std::unique_ptr<Form> form;
};

const char* const kChangedByBojan =
    "Podatke je medtem spremenil bojan (02.01.2027 10:17). Prikazani so novi podatki; vaših sprememb nisem shranil.";

using ClassWindow = TwoStaffWindow<TClassManageForm>;

TEST_P(ClassWindow, ASaveAfterAnotherChangedTheClassShowsHisValuesAndKeepsWhatWasTyped)
{
    const qint32 classId = qint32(InsertClass(staff.Database(), "1", "a", "Ana Kos"));
    Open();
    ClickRow("RazredListBox", 0);
    Click("UrediRazred");
    Type("RazrednikEdit", "Ana Kos Vidmar");
    // Falls between Ana's typing and her save: the row goes to version 2 while her window still
    // holds version 1.
    SaveClass(staff.Bojan(), {"1", "a", "Bor Lah", "Cene Oblak"}, ShownRow{classId, 1});
    Click("ShraniSpremembe");

    // Asserted, because first() below needs a list that is not empty.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    const MessageBox::ShownBox& box = MessageBox::ShownBoxes().first();
    EXPECT_EQ(box.title, "Opozorilo");
    EXPECT_EQ(box.text, kChangedByBojan);
    // Lists all four fields as they stood in her window, including those she did not touch, so the
    // entry can be typed again from the box alone.
    EXPECT_EQ(box.details,
              "Vaši neshranjeni vnosi:\n\nLetnik: 1\nParalelka: a\nRazrednik: Ana Kos Vidmar\nPomočnik razrednika: ");
    // The fields already hold Bojan's values, so what she typed survives only in the box's
    // details.
    EXPECT_EQ(QStringList({Text("LetnikEdit"), Text("ParalelkaEdit"), Text("RazrednikEdit"), Text("PomRazEdit")}),
              QStringList({"1", "a", "Bor Lah", "Cene Oblak"}));
    // Editing has ended, so she has to press the edit button again before she can change the
    // values just loaded.
    EXPECT_FALSE(Find<QLineEdit>("RazrednikEdit")->isEnabled());
    auto* list = Find<QListWidget>("RazredListBox");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "1.a, Bor Lah");
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_EQ(Stored("SELECT TeacherName || '|' || RowVersion || '|' || ChangedBy AS Row FROM Class"),
              "Bor Lah|2|bojan");

    // Now shown as he left it, the class takes her change.
    Click("UrediRazred");
    Type("RazrednikEdit", "Ana Kos Vidmar");
    Click("ShraniSpremembe");
    // Still the one box from before. The reload gave the window version 2, so this save is
    // accepted and makes version 3.
    EXPECT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(
        Stored("SELECT TeacherName || '|' || RowVersion || '|' || ChangedBy || '|' || ChangedAt AS Row FROM Class"),
        "Ana Kos Vidmar|3|ana|2027-01-02T10:15:30");
}

TEST_P(ClassWindow, ADeleteAfterAnotherChangedTheClassDeletesNothing)
{
    const qint32 classId = qint32(InsertClass(staff.Database(), "1", "a", "Ana Kos"));
    InsertStudent(staff.Database(), {"Eva", "Hribar", classId});
    Open();
    ClickRow("RazredListBox", 0);
    Click("UrediRazred");
    // Changes the division after Ana opened the class for editing, so the class she is about to
    // delete is no longer the one she sees.
    SaveClass(staff.Bojan(), {"1", "b", "Ana Kos", ""}, ShownRow{classId, 1});
    // Set before the click, because the question is asked and answered while the click is being
    // handled.
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("BrisiRazred");

    // The first box asks whether to delete; the second reports the conflict after she has said
    // yes.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 2);
    EXPECT_EQ(MessageBox::ShownBoxes().at(1).text, kChangedByBojan);
    EXPECT_EQ(Text("ParalelkaEdit"), "b");
    // The pupil is counted too, as the refused delete must not have removed the class's pupils
    // before it met the conflict.
    EXPECT_EQ(Stored("SELECT Year || Division || '|' || (SELECT COUNT(*) FROM Student) AS Row FROM Class"), "1b|1");
}

TEST_P(ClassWindow, TheMessageKeepsWhatWasTypedOpenInABoxToCopyFrom)
{
    const qint32 classId = qint32(InsertClass(staff.Database(), "1", "a", "Ana Kos"));
    Open();
    ClickRow("RazredListBox", 0);
    Click("UrediRazred");
    Type("PomRazEdit", "Iva Vidmar");
    SaveClass(staff.Bojan(), {"1", "a", "Bor Lah", ""}, ShownRow{classId, 1});
    QString message;
    QString kept;
    bool readOnly = false;
    // Outside test mode a real modal box opens, so its own controls can be examined.
    MessageBox::SetTestMode(false);
    // Set up before the click, because the click does not return until the box is closed; the
    // callback runs while the box is open.
    WhenModalShown(
        "DetailsMessageBox",
        [&](QDialog& box) {
            const QList<QLabel*> labels = box.findChildren<QLabel*>();
            // Joins the text of all labels in the box, so an additional label with text of its own
            // would make the comparison fail.
            for (const QLabel* label : labels) message += label->text();
            auto* details = box.findChild<QPlainTextEdit*>("DetailsText");
            kept = details->toPlainText();
            readOnly = details->isReadOnly();
            QPushButton* ok = box.findChild<QPushButton*>();
            // Closes the box. Without this the click on the save button below would go on waiting.
            QTest::mouseClick(ok, Qt::LeftButton);
        },
        form.get());
    Click("ShraniSpremembe");
    // The mode is shared by the whole program; left off, later tests would open real boxes and
    // wait for a user.
    MessageBox::SetTestMode(true);
    EXPECT_EQ(message, kChangedByBojan);
    EXPECT_EQ(
        kept,
        "Vaši neshranjeni vnosi:\n\nLetnik: 1\nParalelka: a\nRazrednik: Ana Kos\nPomočnik razrednika: Iva Vidmar");
    EXPECT_TRUE(readOnly);
    // Closing the box leaves the window with Bojan's value, as in test mode.
    EXPECT_EQ(Text("RazrednikEdit"), "Bor Lah");
}

INSTANTIATE_TEST_SUITE_P(Backends, ClassWindow, ::testing::Values(Backend::File, Backend::Server), BackendName());

using StudentWindow = TwoStaffWindow<TStudentManageForm>;

TEST_P(StudentWindow, ANewNumberTypedWhileAnotherSavedThePupilIsKeptToCopyAndNotWritten)
{
    const qint64 classId = InsertClass(staff.Database(), "1", "a", "Ana Kos");
    const qint32 pupil = qint32(
        InsertStudent(staff.Database(), {.name = "Eva", .surname = "Novak", .classId = classId}));
    Open();
    // The class has to be chosen first, as the list of pupils is filled from it.
    ClickPopupRow("ListRazredov", 0);
    ClickRow("StudentGBListBox", 0);
    Click("UrediUcenca");
    Type("FatherPhoneNum", "345678");
    // Loaded after Ana typed but before she saved, so his record still has the old father's number
    // and changes only the mother's surname.
    StudentRecord his = LoadStudent(staff.Bojan(), pupil).record;
    his.mothersSurname = "Kralj";
    SaveStudent(staff.Bojan(), his, ShownRow{pupil, 1});
    Click("ShraniSpremembe");

    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text, kChangedByBojan);
    // The father's line has the typed 345678, while the mother's line keeps the surname Novak that
    // Ana saw and not Bojan's Kralj.
    EXPECT_EQ(MessageBox::ShownBoxes().first().details.toStdString(),
              "Vaši neshranjeni vnosi:\n\nučenec: Eva Novak, 030 234567\noče: Janez Novak, 030 345678\n"
              "mati: Marija Novak, 030 234567");
    // The stored number is back in the field; the two staff changed different fields, but the row
    // is refused as a whole and nothing is merged.
    EXPECT_EQ(Text("FatherPhoneNum"), "234567");
    EXPECT_EQ(Text("MotherSurname"), "Kralj");
    EXPECT_EQ(Stored("SELECT FathersPhoneNum || '|' || MothersSurname || '|' || RowVersion || '|' || ChangedBy AS Row "
                     "FROM Student"),
              "234567|Kralj|2|bojan");
}

INSTANTIATE_TEST_SUITE_P(Backends, StudentWindow, ::testing::Values(Backend::File, Backend::Server), BackendName());

using SchoolWindow = TwoStaffWindow<TSchoolManageForm>;

TEST_P(SchoolWindow, ASaveAfterAnotherChangedTheSchoolShowsHisValuesAndKeepsWhatWasTyped)
{
    // Written with plain SQL, which leaves the row at version 1, the version Bojan's save names
    // below.
    staff.Database().Exec("UPDATE School SET SchName = 'OŠ Bistrica', Street = 'Šolska ulica', HouseNum = '3', "
                          "ZipCode = '4290', City = 'Tržič' WHERE ID = 1");
    Open();
    Click("UrediPodatke");
    Type("KrajSoleEdit", "Bistrica pri Tržiču");
    SaveSchool(staff.Bojan(), {"OŠ Bistrica", "Šolska ulica", "5", "4290", "Tržič"}, 1);
    Click("ShraniSpremembe");

    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text, kChangedByBojan);
    // The house number is 3 here, as Ana's window had it, while the field below already shows
    // Bojan's 5.
    EXPECT_EQ(MessageBox::ShownBoxes().first().details,
              "Vaši neshranjeni vnosi:\n\nIme šole: OŠ Bistrica\nUlica: Šolska ulica\nHišna številka: 3\n"
              "Poštna številka: 4290\nKraj: Bistrica pri Tržiču");
    EXPECT_EQ(Text("HisnaStEdit"), "5");
    EXPECT_EQ(Text("KrajSoleEdit"), "Tržič");
    // The edit button can be pressed again, so the window has left editing after the reload.
    EXPECT_TRUE(Find<QPushButton>("UrediPodatke")->isEnabled());
    EXPECT_EQ(Stored("SELECT HouseNum || City || '|' || ChangedBy AS Row FROM School"), "5Tržič|bojan");
}

TEST_P(SchoolWindow, ASaveAfterTheSchoolRowWentKeepsTheWindowWithWhatWasTyped)
{
    staff.Database().Exec("UPDATE School SET SchName = 'OŠ Bistrica', Street = 'Šolska ulica', HouseNum = '3', "
                          "ZipCode = '4290', City = 'Kranj' WHERE ID = 1");
    Open();
    Click("UrediPodatke");
    Type("KrajSoleEdit", "Tržič");
    // Nothing is left to load in place of what she typed, unlike a row that was changed.
    staff.Database().Exec("DELETE FROM School");
    Click("ShraniSpremembe");
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text.toStdString(),
              "V bazi podatkov ni zapisa o šoli, zato podatkov ni mogoče shraniti.");
    EXPECT_EQ(Text("KrajSoleEdit"), "Tržič");
    // Editing goes on with her text in the field, as clearing it would lose the only copy.
    EXPECT_TRUE(Find<QLineEdit>("KrajSoleEdit")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Backends, SchoolWindow, ::testing::Values(Backend::File, Backend::Server), BackendName());

using PromotionWindow = TwoStaffWindow<TPrestaviManageForm>;

TEST_P(PromotionWindow, ASecondPromotionInTheSchoolYearIsAskedAboutAndNoDoesNothing)
{
    InsertClass(staff.Database(), "1", "a", "Ana Kos");
    InsertClass(staff.Database(), "2", "a", "Bor Lah");
    InsertClass(staff.Database(), "3", "a", "Cene Oblak");
    // Bojan promoted in the morning.
    PromoteClasses(staff.Bojan(), QDateTime(QDate(2027, 1, 2), QTime(8, 5)), 0);
    Open();
    Click("PrikaziSeznam");
    Click("IzvediOperacijo");
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().kind, MessageBox::Kind::Question);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text,
              "Letno prestavljanje je bilo že izvedeno (02.01.2027, bojan). Ga res izvedem še enkrat?");
    // The box's own default is "Ne"; test mode answers it so.
    EXPECT_EQ(Find<QLabel>("StanjeLabel")->text(), "Razredi niso bili prestavljeni.");
    // The years are those Bojan's promotion left, so the answer "Ne" changed nothing.
    EXPECT_EQ(Stored("SELECT Year AS Row FROM Class ORDER BY Year"), "2,3");
    EXPECT_EQ(Stored("SELECT DoneBy AS Row FROM Promotion"), "bojan");

    // Asked again and answered "Da", it goes ahead.
    Click("PrikaziSeznam");
    // Replaces the default answer for the question that the next click brings up.
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("IzvediOperacijo");
    EXPECT_EQ(MessageBox::ShownBoxes().size(), 2);
    // From 2, 3 the second run removes year 3 and moves 2 up, so a single class of year 3 remains.
    EXPECT_EQ(Stored("SELECT Year AS Row FROM Class"), "3");
    // Both promotions are recorded, each with its own time and user, so the earlier entry is not
    // overwritten.
    EXPECT_EQ(Stored("SELECT DoneAt || '|' || DoneBy AS Row FROM Promotion ORDER BY ID"),
              "2027-01-02T08:05:00|bojan,2027-01-02T10:15:30|ana");
}

TEST_P(PromotionWindow, APromotionInANewSchoolYearIsNotAskedAbout)
{
    InsertClass(staff.Database(), "1", "a", "Ana Kos");
    InsertClass(staff.Database(), "2", "a", "Bor Lah");
    // From 26 June 2026 to Ana's 2 January 2027 is 190 days and 1 September lies between, so
    // neither reason to ask applies.
    PromoteClasses(staff.Bojan(), QDateTime(QDate(2026, 6, 26), QTime(8, 5)), 0);
    // The first run left only 2a, moved up from 1a. With 1b added, the second run removes 2a as
    // the top year and moves 1b to 2b.
    InsertClass(staff.Database(), "1", "b", "Cene Oblak");
    Open();
    Click("PrikaziSeznam");
    Click("IzvediOperacijo");
    // An empty list means that neither a question nor an error was shown.
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_EQ(Stored("SELECT Year || Division AS Row FROM Class"), "2b");
}

INSTANTIATE_TEST_SUITE_P(Backends, PromotionWindow, ::testing::Values(Backend::File, Backend::Server), BackendName());

} // namespace
