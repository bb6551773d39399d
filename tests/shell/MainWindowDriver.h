#pragma once

#include "FindControl.h"
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "shell/MainUnit.h"
#include "widgets/MessageBox.h"
#include "shell/VeltranoApplication.h"

#include <QAbstractButton>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;

// The parents get numbers of their own here, so a test can tell who received.
using TestPhone = PhoneRow;

struct TestStudent {
    QString name;
    QString surname;
    qint64 classId = 0;
    bool sendToStudent = false;
    bool sendToFather = false;
    bool sendToMother = false;
    TestPhone studentPhone;
    TestPhone fatherPhone{1, 1, QStringLiteral("345678")};
    TestPhone motherPhone{1, 1, QStringLiteral("456789")};
    QString fathersName = QStringLiteral("Janez");
    QString mothersName = QStringLiteral("Ana");
};

// The real program started on a database the test fills first, driven as a user
// would: controls found by name, clicked with the mouse and typed into. Message
// boxes are recorded and answered at once.
class MainWindowDriver : public ::testing::Test {
protected:
    void SetUp() override;

    // Rows, before Start().
    qint64 AddClass(const QString& year, const QString& division, const QString& teacher);
    qint64 AddStudent(const TestStudent& student);
    qint64 AddTemplate(const QString& shortDescription, const QString& text);
    void ListStudent(qint64 studentId, int position);

    // Starts the program as main() does, on the database's file.
    void Start();
    TMainForm& Main() { return veltrano->MainForm(); }

    template <typename Control>
    Control* Find(const QString& name)
    {
        return FindControl<Control>(Main(), name);
    }

    // Opens the drop-down list and clicks its entry.
    void ChooseEntry(const QString& comboName, int index);
    void Click(const QString& buttonName);
    void Click(QAbstractButton* button);
    // The k-th student box (from 1) of the chosen class.
    QCheckBox* StudentBox(int k);
    std::vector<QCheckBox*> StudentBoxes();
    // Selects exactly these rows of the recipient list, as ctrl-clicks do.
    void SelectListRows(const std::vector<int>& rows);
    QStringList ListRows();
    // The stored list in position order, as "position:studentID".
    QStringList StoredList();

    // Chooses the class at classIndex, ticks the boxes (from 1) and adds them.
    void ChooseClassAndAddStudents(int classIndex, const std::vector<int>& boxes);

    TempDatabase db;
    std::unique_ptr<VeltranoApplication> veltrano;
};
