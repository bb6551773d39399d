#include "windows/records/ClassMgmnt.h"

#include "records/ClassRecords.h"
#include "records/ClassRows.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/ManagePanel.h"
#include "widgets/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int kRowHeight = 26;
const QString kStudentCount = QStringLiteral("Število učencev v izbranem razredu: ");

} // namespace

ClassListArea::ClassListArea(QWidget* parent) : QWidget(parent)
{
    setGeometry(8, 8, 240, 304);
    RazredGroupBox = Make<QGroupBox>("RazredGroupBox", {0, 0, 240, 232}, this, QStringLiteral("Izberite razred"));
    RazredListBox = Make<QListWidget>("RazredListBox", {10, 22, 220, 200}, RazredGroupBox);
    ClassPanel = MakePanel("ClassPanel", {0, 236, 240, 68}, this);
    DodajRazred = MakeButton("DodajRazred", {4, 4, 232, 28}, QStringLiteral("Dodaj nov razred"), ClassPanel);
    UrediRazred = MakeButton("UrediRazred", {4, 36, 232, 28}, QStringLiteral("Uredi izbran razred"), ClassPanel);
    // Selection, not the current row: focus alone makes a row current unselected.
    connect(RazredListBox, &QListWidget::itemSelectionChanged, this, [this] {
        if (SelectedPosition() >= 0) emit RowChosen();
    });
    connect(DodajRazred, &QPushButton::clicked, this, &ClassListArea::AddClicked);
    connect(UrediRazred, &QPushButton::clicked, this, &ClassListArea::EditClicked);
}

void ClassListArea::ShowRows(const QStringList& rows)
{
    const QSignalBlocker quiet(RazredListBox);
    RazredListBox->clear();
    RazredListBox->addItems(rows);
    RazredListBox->setCurrentRow(-1);
}

void ClassListArea::AppendPlaceholder()
{
    const QSignalBlocker quiet(RazredListBox);
    RazredListBox->addItem(QString());
    RazredListBox->setCurrentRow(RazredListBox->count() - 1);
}

int ClassListArea::SelectedPosition() const
{
    const QListWidgetItem* item = RazredListBox->currentItem();
    return item && item->isSelected() ? RazredListBox->row(item) : -1;
}

bool ClassListArea::PlaceholderSelected() const
{
    const int last = RazredListBox->count() - 1;
    return last >= 0 && SelectedPosition() == last && RazredListBox->item(last)->text().isEmpty();
}

void ClassListArea::SetBrowsing(bool browsing)
{
    for (QWidget* control : std::initializer_list<QWidget*>{RazredListBox, DodajRazred, UrediRazred})
        control->setEnabled(browsing);
}

ClassDetailsBox::ClassDetailsBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Podrobnosti izbranega razreda"), parent)
{
    setObjectName(QStringLiteral("ClassGroupBox"));
    setGeometry(256, 8, 321, 196);
    LetnikEdit = AddField("LetnikLabel", QStringLiteral("Letnik:"), "LetnikEdit");
    ParalelkaEdit = AddField("ParalelkaLabel", QStringLiteral("Paralelka:"), "ParalelkaEdit");
    RazrednikEdit = AddField("RazrednikLabel", QStringLiteral("Razrednik:"), "RazrednikEdit");
    PomRazEdit = AddField("PomRazLabel", QStringLiteral("Pom. razr.:"), "PomRazEdit");
    SchoolLabel = MakeLabel("SchoolLabel", {10, 132, 301, 34}, QString(), this);
    SchoolLabel->setWordWrap(true);
    SchoolLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    NumStudLabel = MakeLabel("NumStudLabel", {10, 168, 301, 20}, QString(), this);
}

QLineEdit* ClassDetailsBox::AddField(const char* labelName, const QString& caption, const char* fieldName)
{
    const int top = 24 + int(m_labels.size()) * kRowHeight;
    m_labels << MakeLabel(labelName, {10, top + 2, 80, 20}, caption, this);
    QLineEdit* field = MakeTextField(fieldName, {94, top, 217, 22}, this);
    connect(field, &QLineEdit::textChanged, this, &ClassDetailsBox::Changed);
    return field;
}

void ClassDetailsBox::ShowClass(const ClassDetails& details)
{
    LetnikEdit->setText(details.fields.year);
    ParalelkaEdit->setText(details.fields.division);
    RazrednikEdit->setText(details.fields.teacherName);
    PomRazEdit->setText(details.fields.substTeacherName);
    NumStudLabel->setText(kStudentCount + QString::number(details.studentCount));
}

void ClassDetailsBox::ClearFields()
{
    for (QLineEdit* field : {LetnikEdit, ParalelkaEdit, RazrednikEdit, PomRazEdit}) field->clear();
    NumStudLabel->clear();
}

ClassFields ClassDetailsBox::TypedFields() const
{
    return {LetnikEdit->text(), ParalelkaEdit->text(), RazrednikEdit->text(), PomRazEdit->text()};
}

void ClassDetailsBox::SetEditable(bool editable)
{
    for (QLabel* label : std::as_const(m_labels)) label->setEnabled(editable);
    for (QLineEdit* field : {LetnikEdit, ParalelkaEdit, RazrednikEdit, PomRazEdit}) field->setEnabled(editable);
}

bool ClassDetailsBox::RequiredFilled() const
{
    return !LetnikEdit->text().isEmpty() && !ParalelkaEdit->text().isEmpty() && !RazrednikEdit->text().isEmpty();
}

void ClassDetailsBox::ShowSchool(const QString& addressLine)
{
    SchoolLabel->setText(addressLine);
}

TClassManageForm::TClassManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Upravljanje z razredi"), QSize(585, 325), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("ClassManageForm"));
    m_list = new ClassListArea(this);
    ClassGroupBox = new ClassDetailsBox(this);
    ClassManagePanel =
        new ManagePanel("ClassManagePanel", {256, 208, 165, 100}, {"BrisiRazred", QStringLiteral("Briši izbrani razred")},
                        this);
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    HelpPanel::Attach(this, ClassWindowHelp());

    connect(m_list, &ClassListArea::RowChosen, this, &TClassManageForm::RazredListBoxClick);
    connect(m_list, &ClassListArea::AddClicked, this, &TClassManageForm::DodajRazredClick);
    connect(m_list, &ClassListArea::EditClicked, this, &TClassManageForm::UrediRazredClick);
    connect(ClassGroupBox, &ClassDetailsBox::Changed, this, &TClassManageForm::LetnikEditChange);
    connect(ClassManagePanel, &ManagePanel::DeleteClicked, this, &TClassManageForm::BrisiRazredClick);
    connect(ClassManagePanel, &ManagePanel::SaveClicked, this, &TClassManageForm::ShraniSpremembeClick);
    connect(ClassManagePanel, &ManagePanel::CancelClicked, this, &TClassManageForm::PrekliciSpremembeClick);
}

void TClassManageForm::FormCreate()
{
    RefreshData();
}

void TClassManageForm::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    GuardHandler(this, [this] { RefreshData(); });
}

void TClassManageForm::RefreshData()
{
    ClassGroupBox->ShowSchool(SchoolAddressLine(m_podatki));
    m_list->ShowRows(ListClassRows(m_podatki));
    ClassGroupBox->ClearFields();
}

void TClassManageForm::EnterMode(RecordMode mode)
{
    const bool browsing = mode == RecordMode::Browse;
    m_list->SetBrowsing(browsing);
    ClassManagePanel->EnterMode(mode);
    ClassGroupBox->SetEditable(!browsing);
    BackToMain->setEnabled(browsing);
}

void TClassManageForm::RazredListBoxClick()
{
    GuardHandler(this, [this] { LoadSelectedClass(); });
}

void TClassManageForm::LoadSelectedClass()
{
    ClassGroupBox->ShowClass(LoadClassAt(m_podatki, m_list->SelectedPosition()));
}

void TClassManageForm::UrediRazredClick()
{
    if (m_list->SelectedPosition() < 0) return;
    EnterMode(RecordMode::Edit);
}

void TClassManageForm::DodajRazredClick()
{
    m_list->AppendPlaceholder();
    EnterMode(RecordMode::Add);
    ClassGroupBox->ClearFields();
    LetnikEditChange();
}

void TClassManageForm::LetnikEditChange()
{
    // Loading a class while browsing changes the fields too; save stays off then.
    if (ClassManagePanel->EditPending()) ClassManagePanel->SetSaveEnabled(ClassGroupBox->RequiredFilled());
}

void TClassManageForm::ShraniSpremembeClick()
{
    // A save that fails keeps the mode and what was typed.
    GuardHandler(this, [this] {
        const std::optional<int> position =
            m_list->PlaceholderSelected() ? std::nullopt : std::optional<int>(m_list->SelectedPosition());
        SaveClass(m_podatki, ClassGroupBox->TypedFields(), position);
        RefreshData();
        ReturnToBrowsing();
    });
}

void TClassManageForm::PrekliciSpremembeClick()
{
    GuardHandler(this, [this] { ReturnToBrowsing(); });
}

// Back to browsing with the stored values of the selected class (the first when
// none is selected); a placeholder row goes.
void TClassManageForm::ReturnToBrowsing()
{
    EnterMode(RecordMode::Browse);
    LoadSelectedClass();
    if (m_list->PlaceholderSelected()) RefreshData();
}

void TClassManageForm::BrisiRazredClick()
{
    // A delete that fails deletes nothing and leaves the window in edit mode.
    GuardHandler(this, [this] {
        DeleteClassAt(m_podatki, m_list->SelectedPosition(), [this] { return ConfirmDeleteStudents(); });
        ReturnToBrowsing();
        RefreshData();
    });
}

bool TClassManageForm::ConfirmDeleteStudents()
{
    return MessageBox::WarningQuestion(
        this, QStringLiteral("Izbris"),
        QStringLiteral("Pozor! Z izbrisom razreda bodo izbrisani tudi vsi učenci v razredu! Ste prepričani?"));
}

void TClassManageForm::FormClose()
{
    if (ClassManagePanel->EditPending()) PrekliciSpremembeClick();
}
