// The class and student choice, the recipient list and the recipient kinds of the
// main window. The reads and writes are the compose operations; this file moves
// their results into the controls.
#include "shell/MainUnit.h"

#include "compose/ClassList.h"
#include "compose/ClassStudents.h"
#include "compose/RecipientList.h"
#include "compose/SelectAll.h"
#include "compose/SendState.h"
#include "compose/StudentBoxLayout.h"
#include "widgets/HandlerGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <exception>

namespace {

constexpr int kStudentBoxHeight = 20;

} // namespace

int TMainForm::ChosenPosition(const QComboBox* list)
{
    const int index = list->currentIndex();
    if (index < 0 || list->currentText() != list->itemText(index)) return -1;
    return index;
}

void TMainForm::ConnectWorkingAreas()
{
    // A choice from the list and typing into its edit part both change the class;
    // the program's own refills do not.
    connect(ListRazredov, &QComboBox::activated, this, &TMainForm::ListRazredovChange);
    connect(ListRazredov->lineEdit(), &QLineEdit::textEdited, this, &TMainForm::ListRazredovChange);
    connect(CheckAll, &QCheckBox::clicked, this, &TMainForm::CheckAllClick);
    connect(FillTheListBox, &QPushButton::clicked, this, &TMainForm::FillTheListBoxClick);
    connect(OdstraniIzbrane, &QPushButton::clicked, this, &TMainForm::OdstraniIzbraneClick);
    connect(OdstraniVse, &QPushButton::clicked, this, &TMainForm::OdstraniVseClick);
    connect(CBBase, &QCheckBox::clicked, this, &TMainForm::CBBaseClick);
    connect(CBStudent, &QCheckBox::clicked, this, &TMainForm::CBStudentClick);
    connect(CBFather, &QCheckBox::clicked, this, &TMainForm::CBFatherClick);
    connect(CBMother, &QCheckBox::clicked, this, &TMainForm::CBMotherClick);
    connect(TipSporocila, &QComboBox::activated, this, &TMainForm::TipSporocilaChange);
    connect(TipSporocila->lineEdit(), &QLineEdit::textEdited, this, &TMainForm::TipSporocilaChange);
    connect(TipSporocilaMemo, &QPlainTextEdit::textChanged, this, &TMainForm::TipSporocilaMemoChange);
    connect(Poslji, &QPushButton::clicked, this, &TMainForm::PosljiClick);
}

void TMainForm::LoadWorkingAreas()
{
    // Rows of students deleted since the last run could be neither shown nor removed.
    RecipientList(m_podatki).DropMissingStudents();
    ShowRecipientList();
    LoadMessageTypes();
    LoadClassList();
    UpdateSendState();
    MeasureEntityLengths();
}

void TMainForm::ShowRecipientList()
{
    const QStringList rows = RecipientList(m_podatki).ShowRecipientList();
    SeznamIzbranih->clear();
    SeznamIzbranih->addItems(rows);
}

void TMainForm::LoadClassList()
{
    emit LoadingClassList();
    ListRazredov->clear();
    ListRazredov->clearEditText();
    std::vector<ClassItem> items;
    std::exception_ptr loadError;
    try {
        items = ::LoadClassList(m_podatki);
    } catch (const std::exception&) {
        loadError = std::current_exception();
    }
    for (const ClassItem& item : items) ListRazredov->addItem(item.text);
    ListRazredov->setCurrentIndex(PositionToChoose(items, m_chosenClassId));
    if (!loadError) {
        ShowChosenClass();
        return;
    }
    // The students are shown also after a failed read; its error is the one reported.
    try {
        ShowChosenClass();
    } catch (const std::exception&) {
    }
    std::rethrow_exception(loadError);
}

void TMainForm::ListRazredovChange()
{
    GuardHandler(this, [this] { ShowChosenClass(); });
}

void TMainForm::ShowChosenClass()
{
    m_chosenClassId = ClassIdAtPosition(m_podatki, ChosenPosition(ListRazredov));
    MakeStudentCheckBoxes(m_chosenClassId);
    // "Izberi vse" keeps its state until the next click on a student box.
}

void TMainForm::MakeStudentCheckBoxes(qint32 chosenClassId)
{
    const std::vector<StudentItem> students = LoadClassStudents(m_podatki, chosenClassId);
    DestroyStudentCheckBoxes();
    const int groupBoxHeight = UcenciGroupBox->height();
    for (size_t index = 0; index < students.size(); ++index) {
        const StudentBoxPlace place = PlaceOfStudentBox(int(index), groupBoxHeight);
        auto* box = new QCheckBox(students[index].text, UcenciGroupBox);
        box->setObjectName(QStringLiteral("StudentCheckBox%1").arg(index + 1));
        box->setGeometry(place.left, place.top, place.width, kStudentBoxHeight);
        box->setToolTip(students[index].text);
        // A tick by the program counts as a click, as one by the user does.
        connect(box, &QCheckBox::toggled, this, &TMainForm::CheckBoxClick);
        box->show();
        StudentCheckBoxes.push_back({box, students[index].id});
    }
}

void TMainForm::DestroyStudentCheckBoxes()
{
    for (const StudentCheckBox& studentBox : StudentCheckBoxes) delete studentBox.box;
    StudentCheckBoxes.clear();
}

void TMainForm::CheckBoxClick()
{
    GuardHandler(this, [this] {
        const auto ticked = std::count_if(StudentCheckBoxes.begin(), StudentCheckBoxes.end(),
                                          [](const StudentCheckBox& studentBox) { return studentBox.box->isChecked(); });
        CheckAll->setCheckState(SelectAllStateFor(int(ticked), int(StudentCheckBoxes.size())));
    });
}

void TMainForm::CheckAllClick()
{
    GuardHandler(this, [this] {
        // The user's click goes from unticked or grayed to ticked, never to grayed.
        if (CheckAll->checkState() == Qt::PartiallyChecked) CheckAll->setCheckState(Qt::Checked);
        const std::optional<bool> tick = TickForSelectAll(CheckAll->checkState());
        if (!tick) return;
        // A copy: each change runs CheckBoxClick, which only reads the list.
        const std::vector<StudentCheckBox> boxes = StudentCheckBoxes;
        for (const StudentCheckBox& studentBox : boxes) studentBox.box->setChecked(*tick);
    });
}

void TMainForm::FillTheListBoxClick()
{
    GuardHandler(this, [this] {
        std::vector<qint32> ticked;
        for (const StudentCheckBox& studentBox : StudentCheckBoxes)
            if (studentBox.box->isChecked()) ticked.push_back(studentBox.studentId);
        RecipientList(m_podatki).AddStudents(ticked);
        RefreshAfterListChange(true);
    });
}

void TMainForm::OdstraniIzbraneClick()
{
    GuardHandler(this, [this] {
        if (SeznamIzbranih->count() > 0) {
            std::vector<int> selected;
            for (const QModelIndex& row : SeznamIzbranih->selectionModel()->selectedIndexes())
                selected.push_back(row.row());
            RecipientList(m_podatki).RemoveRows(selected);
        }
        RefreshAfterListChange(true);
    });
}

void TMainForm::OdstraniVseClick()
{
    GuardHandler(this, [this] {
        SeznamIzbranih->clear();
        RecipientList(m_podatki).RemoveAll();
        RefreshAfterListChange(false);
    });
}

void TMainForm::RefreshAfterListChange(bool showList)
{
    if (showList) ShowRecipientList();
    UpdateSendState();
    LoadMessageTypes();
    MeasureEntityLengths();
    CountMessage();
}

RecipientChoice TMainForm::ChosenRecipients() const
{
    return {CBBase->isChecked(), CBStudent->isChecked(), CBFather->isChecked(), CBMother->isChecked()};
}

void TMainForm::UpdateSendState()
{
    const bool defaultMode = CBBase->isChecked();
    for (QCheckBox* kind : {CBStudent, CBFather, CBMother}) {
        kind->setEnabled(!defaultMode);
        if (defaultMode) kind->setChecked(false);
    }
    const int recipientCount = RecipientCount(m_podatki, ChosenRecipients());
    Poslji->setEnabled(CanSend(SeznamIzbranih->count(), recipientCount, TipSporocilaMemo->toPlainText()));
}

void TMainForm::RecipientKindClicked()
{
    GuardHandler(this, [this] {
        UpdateSendState();
        LoadMessageTypes();
    });
}

void TMainForm::CBBaseClick()
{
    RecipientKindClicked();
}

void TMainForm::CBStudentClick()
{
    RecipientKindClicked();
}

void TMainForm::CBFatherClick()
{
    RecipientKindClicked();
}

void TMainForm::CBMotherClick()
{
    RecipientKindClicked();
}
