#include "windows/records/ClassMgmnt.h"

#include "records/ClassRecords.h"
#include "records/ClassRows.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/MessageBox.h"
#include "widgets/RecordListPanel.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kRowHeight = 26;
const QString kStudentCount = QStringLiteral("Število učencev v izbranem razredu: ");

} // namespace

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

void ClassDetailsBox::FocusFirstField()
{
    LetnikEdit->setFocus(Qt::OtherFocusReason);
}

TClassManageForm::TClassManageForm(TPodatki& podatki, QWidget* mainWindow)
    : RecordWindow(mainWindow, QStringLiteral("Upravljanje z razredi"), QSize(585, 325), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("ClassManageForm"));
    m_list = new RecordListPanel({RecordListPanel::Chooser::List,
                                  {"RazredGroupBox", QStringLiteral("Izberite razred")},
                                  "RazredListBox",
                                  "ClassPanel",
                                  {"DodajRazred", QStringLiteral("Dodaj nov razred")},
                                  {"UrediRazred", QStringLiteral("Uredi izbran razred")}},
                                 {8, 8, 240, 304}, 232, 10, this);
    m_details = new ClassDetailsBox(this);
    AddManagePanel("ClassManagePanel", {256, 208, 165, 100}, {"BrisiRazred", QStringLiteral("Briši izbrani razred")});
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    HelpPanel::Attach(this, ClassWindowHelp());
    SetModeTable({{[this](bool on) { m_list->SetBrowsing(on); }, InBrowse},
                  {[this](bool on) { m_details->SetEditable(on); }, WhileChanging}});

    connect(m_list, &RecordListPanel::RowChosen, this, &TClassManageForm::OnClassChosen);
    connect(m_list, &RecordListPanel::AddClicked, this, &TClassManageForm::OnAddClicked);
    connect(m_list, &RecordListPanel::EditClicked, this, &TClassManageForm::OnEditClicked);
    connect(m_details, &ClassDetailsBox::Changed, this, &TClassManageForm::ApplySaveRule);
}

void TClassManageForm::FormCreate()
{
    RefreshData();
}

void TClassManageForm::showEvent(QShowEvent* event)
{
    RecordWindow::showEvent(event);
    GuardHandler(this, [this] { RefreshData(); });
}

void TClassManageForm::RefreshData()
{
    m_details->ShowSchool(SchoolAddressLine(m_podatki));
    m_list->ShowRows(ListClassRows(m_podatki));
    m_details->ClearFields();
}

void TClassManageForm::OnClassChosen()
{
    GuardHandler(this, [this] { LoadSelectedClass(); });
}

void TClassManageForm::LoadSelectedClass()
{
    m_details->ShowClass(LoadClassAt(m_podatki, m_list->ChosenPosition()));
}

void TClassManageForm::OnEditClicked()
{
    if (m_list->ChosenPosition() < 0) return;
    EnterMode(RecordMode::Edit);
}

void TClassManageForm::OnAddClicked()
{
    m_list->AppendPlaceholder();
    EnterMode(RecordMode::Add);
    m_details->ClearFields();
    ApplySaveRule();
}

bool TClassManageForm::SaveAllowed() const
{
    return m_details->RequiredFilled();
}

void TClassManageForm::FocusFirstField()
{
    m_details->FocusFirstField();
}

void TClassManageForm::SaveRecord()
{
    // A save that fails keeps the mode and what was typed.
    const std::optional<int> position =
        m_list->PlaceholderChosen() ? std::nullopt : std::optional<int>(m_list->ChosenPosition());
    SaveClass(m_podatki, m_details->TypedFields(), position);
    RefreshData();
    ReturnToBrowsing();
}

// Back to browsing with the stored values of the selected class (the first when
// none is selected); a placeholder row goes.
void TClassManageForm::ReturnToBrowsing()
{
    EnterMode(RecordMode::Browse);
    ShowStoredRecord();
}

void TClassManageForm::ShowStoredRecord()
{
    LoadSelectedClass();
}

void TClassManageForm::DropNewRecord()
{
    RefreshData();
}

void TClassManageForm::DeleteRecord()
{
    // A delete that fails deletes nothing and leaves the window in edit mode.
    DeleteClassAt(m_podatki, m_list->ChosenPosition(), [this] { return ConfirmDeleteStudents(); });
    ReturnToBrowsing();
    RefreshData();
}

bool TClassManageForm::ConfirmDeleteStudents()
{
    return MessageBox::WarningQuestion(
        this, QStringLiteral("Izbris"),
        QStringLiteral("Pozor! Z izbrisom razreda bodo izbrisani tudi vsi učenci v razredu! Ste prepričani?"));
}
