#include "windows/records/SchoolMgmnt.h"

#include "records/SchoolRecord.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/LabelledFieldColumn.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SchoolDetailsBox::SchoolDetailsBox(QWidget* parent) : QGroupBox(QStringLiteral("Podrobnosti o šoli"), parent)
{
    setObjectName(QStringLiteral("SchoolGroupBox"));
    setGeometry(8, 8, 280, 229);
    m_name = m_column.Add("ImeSoleLabel", QStringLiteral("Ime šole:"), "ImeSoleEdit");
    m_street = m_column.Add("UlicaLabel", QStringLiteral("Ulica:"), "UlicaSoleEdit");
    m_houseNumber = m_column.Add("HisnaStLabel", QStringLiteral("Hišna št.:"), "HisnaStEdit");
    m_zipCode = m_column.Add("PostnaStLabel", QStringLiteral("Poštna št.:"), "PostnaStEdit");
    m_city = m_column.Add("PomRazLabel", QStringLiteral("Kraj:"), "KrajSoleEdit");
    const int countsTop = m_column.NextRowTop() + 4;
    m_classCount = MakeLabel("RazredivsoliLabel", {10, countsTop, 260, 20}, QStringLiteral("Število razredov v šoli:"),
                             this);
    m_studentCount = MakeLabel("UcencivsoliLabel", {10, countsTop + 22, 260, 20},
                               QStringLiteral("Število učencev v šoli:"), this);
}

void SchoolDetailsBox::ShowOverview(const SchoolOverview& overview)
{
    m_name->setText(overview.details.schName);
    m_street->setText(overview.details.street);
    m_houseNumber->setText(overview.details.houseNum);
    m_zipCode->setText(overview.details.zipCode);
    m_city->setText(overview.details.city);
    m_classCount->setText(QStringLiteral("Število razredov v šoli: ") + QString::number(overview.classCount));
    m_studentCount->setText(QStringLiteral("Število učencev v šoli: ") + QString::number(overview.studentCount));
}

SchoolDetails SchoolDetailsBox::TypedDetails() const
{
    return {m_name->text(), m_street->text(), m_houseNumber->text(), m_zipCode->text(), m_city->text()};
}

void SchoolDetailsBox::SetEditable(bool editable)
{
    for (QLineEdit* field : {m_name, m_street, m_houseNumber, m_zipCode, m_city}) field->setEnabled(editable);
}

bool SchoolDetailsBox::AllFilled() const
{
    for (const QLineEdit* field : {m_name, m_street, m_houseNumber, m_zipCode, m_city})
        if (field->text().isEmpty()) return false;
    return true;
}

void SchoolDetailsBox::FocusFirstField()
{
    m_name->setFocus(Qt::OtherFocusReason);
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
