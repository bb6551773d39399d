/*
 * Fills a temporary database with rows, starts the program's main window on that database's file,
 * and drives its controls with simulated mouse clicks. The shared state is db, which the row
 * helpers write to and StoredList() reads, and veltrano, which Start() creates; Main()
 * dereferences veltrano, so whatever touches a control needs Start() first. Controls are looked up
 * by object name at each call and no pointer to them is kept. A failed ASSERT in a helper ends
 * that helper alone, and the calling test runs on.
 */
#include "MainWindowDriver.h"

#include "data/Query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTest>
#include <algorithm>

namespace {

// A check box reacts to clicks on its box and caption, not on the blank beside them.
QPoint ClickPoint(QAbstractButton* button)
{
    // Eight pixels from the left edge and half way down lands on the box itself. The middle of a
    // student box, 132 pixels wide, may lie past the end of a short caption.
    if (qobject_cast<QCheckBox*>(button)) return QPoint(8, button->height() / 2);
    return button->rect().center();
}

} // namespace

void MainWindowDriver::SetUp()
{
    MessageBox::SetTestMode(true);
    // The record of shown boxes belongs to MessageBox and not to the fixture, so it is emptied for
    // each test; otherwise counts would include boxes of earlier tests.
    MessageBox::ClearShownBoxes();
}

qint64 MainWindowDriver::AddClass(const QString& year, const QString& division, const QString& teacher)
{
    return InsertClass(db, year, division, teacher);
}

qint64 MainWindowDriver::AddStudent(const TestStudent& student)
{
    StudentRow row;
    row.name = student.name;
    row.surname = student.surname;
    row.classId = student.classId;
    row.studentPhone = student.studentPhone;
    row.sendToStudent = student.sendToStudent;
    row.fathersName = student.fathersName;
    row.fatherPhone = student.fatherPhone;
    row.sendToFather = student.sendToFather;
    row.mothersName = student.mothersName;
    row.motherPhone = student.motherPhone;
    row.sendToMother = student.sendToMother;
    return InsertStudent(db, row);
}

qint64 MainWindowDriver::AddTemplate(const QString& shortDescription, const QString& text)
{
    Query query(db.Podatki());
    query.SetSql("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES (:DESCRIPTION, :TEXT)");
    query.BindText("DESCRIPTION", shortDescription);
    query.BindText("TEXT", text);
    query.Execute();
    return db.Podatki().LastInsertId();
}

void MainWindowDriver::ListStudent(qint64 studentId, int position)
{
    Query query(db.Podatki());
    // Listed for the user the program runs as.
    query.SetSql("INSERT INTO ListBoxFeed (Owner, StudentID, ListBoxPosition) VALUES (:OWNER, :STUDENTID, :POSITION)");
    query.BindText("OWNER", db.Podatki().UserName());
    // The id is stored without a look at the Student table, so a test can list a student who does
    // not exist, as RemoveFromListTest does with 9999.
    query.BindInteger("STUDENTID", studentId);
    query.BindInteger("POSITION", position);
    query.Execute();
}

void MainWindowDriver::Start()
{
    veltrano = std::make_unique<VeltranoApplication>(db.Path());
    veltrano->ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    // Keys go to the focus widget, which only an active window has; a busy window
    // manager activates a window a while after it is shown.
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
}

void MainWindowDriver::ChooseEntry(const QString& comboName, int index)
{
    auto* combo = Find<QComboBox>(comboName);
    ASSERT_NE(combo, nullptr);
    ASSERT_LT(index, combo->count());
    // A click in the open list counts as a choice even for the entry already current, for which
    // setCurrentIndex() would emit nothing.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect entry = view->visualRect(view->model()->index(index, combo->modelColumn()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
    ASSERT_FALSE(view->isVisible());
    ASSERT_EQ(combo->currentIndex(), index);
}

void MainWindowDriver::Click(const QString& buttonName)
{
    Click(Find<QAbstractButton>(buttonName));
}

void MainWindowDriver::Click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, ClickPoint(button));
}

QCheckBox* MainWindowDriver::StudentBox(int k)
{
    return Find<QCheckBox>(QStringLiteral("StudentCheckBox%1").arg(k));
}

std::vector<QCheckBox*> MainWindowDriver::StudentBoxes()
{
    std::vector<QCheckBox*> boxes;
    for (int k = 1;; ++k) {
        auto* box = Main().findChild<QCheckBox*>(QStringLiteral("StudentCheckBox%1").arg(k));
        // The boxes are numbered from 1 without gaps, so the first missing name ends the search:
        // with fifteen students, k = 16 does.
        if (!box) return boxes;
        boxes.push_back(box);
    }
}

void MainWindowDriver::SelectListRows(const std::vector<int>& rows)
{
    auto* list = Find<QListWidget>("SeznamIzbranih");
    // A ctrl-click toggles a row, so the selection is emptied first, and a row given twice would
    // end up unselected.
    list->clearSelection();
    for (int row : rows) {
        const QRect place = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, place.center());
    }
}

QStringList MainWindowDriver::ListRows()
{
    QStringList rows;
    auto* list = Find<QListWidget>("SeznamIzbranih");
    for (int row = 0; row < list->count(); ++row) rows << list->item(row)->text();
    return rows;
}

QStringList MainWindowDriver::StoredList()
{
    Query query(db.Podatki());
    query.SetSql("SELECT ListBoxPosition, StudentID FROM ListBoxFeed ORDER BY ListBoxPosition");
    query.Open();
    QStringList rows;
    for (; !query.AtEnd(); query.Next())
        rows << QStringLiteral("%1:%2").arg(query.ReadInteger("ListBoxPosition")).arg(query.ReadInteger("StudentID"));
    return rows;
}

void MainWindowDriver::ChooseClassAndAddStudents(int classIndex, const std::vector<int>& boxes)
{
    // The class comes first because choosing it replaces the student boxes. Each click toggles, so
    // a number given twice leaves its box unticked.
    ChooseEntry("ListRazredov", classIndex);
    for (int k : boxes) Click(StudentBox(k));
    Click("FillTheListBox");
}
