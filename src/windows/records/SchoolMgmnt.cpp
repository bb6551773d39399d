#include "windows/records/SchoolMgmnt.h"

#include "records/SchoolRecord.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kRowHeight = 26;

} // namespace

SchoolDetailsBox::SchoolDetailsBox(QWidget* parent) : QGroupBox(QStringLiteral("Podrobnosti o šoli"), parent)
{
    setObjectName(QStringLiteral("SchoolGroupBox"));
    setGeometry(8, 8, 280, 229);
    ImeSoleEdit = AddField("ImeSoleLabel", QStringLiteral("Ime šole:"), "ImeSoleEdit");
    UlicaSoleEdit = AddField("UlicaLabel", QStringLiteral("Ulica:"), "UlicaSoleEdit");
    HisnaStEdit = AddField("HisnaStLabel", QStringLiteral("Hišna št.:"), "HisnaStEdit");
    PostnaStEdit = AddField("PostnaStLabel", QStringLiteral("Poštna št.:"), "PostnaStEdit");
    KrajSoleEdit = AddField("PomRazLabel", QStringLiteral("Kraj:"), "KrajSoleEdit");
    const int countsTop = 28 + m_fields * kRowHeight;
    RazredivsoliLabel = MakeLabel("RazredivsoliLabel", {10, countsTop, 260, 20},
                                   QStringLiteral("Število razredov v šoli:"), this);
    UcencivsoliLabel = MakeLabel("UcencivsoliLabel", {10, countsTop + 22, 260, 20},
                                  QStringLiteral("Število učencev v šoli:"), this);
}

QLineEdit* SchoolDetailsBox::AddField(const char* labelName, const QString& caption, const char* fieldName)
{
    const int top = 24 + m_fields++ * kRowHeight;
    MakeLabel(labelName, {10, top + 2, 76, 20}, caption, this);
    QLineEdit* field = MakeTextField(fieldName, {90, top, 178, 22}, this);
    connect(field, &QLineEdit::textChanged, this, &SchoolDetailsBox::Changed);
    return field;
}

void SchoolDetailsBox::ShowOverview(const SchoolOverview& overview)
{
    ImeSoleEdit->setText(overview.details.schName);
    UlicaSoleEdit->setText(overview.details.street);
    HisnaStEdit->setText(overview.details.houseNum);
    PostnaStEdit->setText(overview.details.zipCode);
    KrajSoleEdit->setText(overview.details.city);
    RazredivsoliLabel->setText(QStringLiteral("Število razredov v šoli: ") + QString::number(overview.classCount));
    UcencivsoliLabel->setText(QStringLiteral("Število učencev v šoli: ") + QString::number(overview.studentCount));
}

SchoolDetails SchoolDetailsBox::TypedDetails() const
{
    return {ImeSoleEdit->text(), UlicaSoleEdit->text(), HisnaStEdit->text(), PostnaStEdit->text(),
            KrajSoleEdit->text()};
}

void SchoolDetailsBox::SetEditable(bool editable)
{
    for (QLineEdit* field : {ImeSoleEdit, UlicaSoleEdit, HisnaStEdit, PostnaStEdit, KrajSoleEdit})
        field->setEnabled(editable);
}

bool SchoolDetailsBox::AllFilled() const
{
    for (const QLineEdit* field : {ImeSoleEdit, UlicaSoleEdit, HisnaStEdit, PostnaStEdit, KrajSoleEdit})
        if (field->text().isEmpty()) return false;
    return true;
}

void SchoolDetailsBox::FocusFirstField()
{
    ImeSoleEdit->setFocus(Qt::OtherFocusReason);
}

TSchoolManageForm::TSchoolManageForm(TPodatki& podatki, QWidget* mainWindow)
    : RecordWindow(mainWindow, QStringLiteral("Podrobnosti o šoli"), QSize(450, 245), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("SchoolManageForm"));
    m_details = new SchoolDetailsBox(this);
    m_editPanel = MakePanel("StudentPanel", {296, 8, 146, 36}, this);
    m_editButton = MakeButton("UrediPodatke", {4, 4, 138, 28}, QStringLiteral("Uredi podatke o šoli"), m_editPanel);
    AddManagePanel("SchoolManagePanel", {296, 48, 146, 68}, {});
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    HelpPanel::Attach(this, SchoolWindowHelp());
    SetModeTable({{[this](bool on) { m_details->SetEditable(on); }, WhileChanging}, Switch(m_editButton, InBrowse)});

    // The school is one record: editing it needs no choice.
    connect(m_editButton, &QPushButton::clicked, this, [this] { EnterMode(RecordMode::Edit); });
    connect(m_details, &SchoolDetailsBox::Changed, this, &TSchoolManageForm::ApplySaveRule);
}

void TSchoolManageForm::FormCreate()
{
    RefreshData();
}

void TSchoolManageForm::showEvent(QShowEvent* event)
{
    RecordWindow::showEvent(event);
    GuardHandler(this, [this] { RefreshData(); });
}

void TSchoolManageForm::RefreshData()
{
    EnterMode(RecordMode::Browse);
    m_details->ShowOverview(LoadSchool(m_podatki));
}

bool TSchoolManageForm::SaveAllowed() const
{
    return m_details->AllFilled();
}

void TSchoolManageForm::FocusFirstField()
{
    m_details->FocusFirstField();
}

void TSchoolManageForm::SaveRecord()
{
    // A save that fails keeps the window in edit mode with what was typed.
    SaveSchool(m_podatki, m_details->TypedDetails());
    RefreshData();
}

void TSchoolManageForm::ShowStoredRecord()
{
    RefreshData();
}
