#include "windows/records/SchoolMgmnt.h"

#include "records/SchoolRecord.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "windows/records/SchoolDetailsBox.h"

#include <QPushButton>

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
    // The fields are open while the record is being changed and the edit button works in browse
    // mode, so editing cannot be started twice.
    SetModeTable({{[this](bool on) { m_details->SetEditable(on); }, WhileChanging}, Switch(m_editButton, InBrowse)});

    // The school is one record: editing it needs no choice.
    connect(m_editButton, &QPushButton::clicked, this, [this] { EnterMode(RecordMode::Edit); });
    connect(m_details, &SchoolDetailsBox::Changed, this, &TSchoolManageForm::ApplySaveRule);
}

void TSchoolManageForm::RefreshData()
{
    EnterMode(RecordMode::Browse);
    const SchoolOverview overview = LoadSchool(m_podatki);
    m_shownVersion = overview.rowVersion;
    m_details->ShowOverview(overview);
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
    SaveSchool(m_podatki, m_details->TypedDetails(), m_shownVersion);
    RefreshData();
}

void TSchoolManageForm::ShowStoredRecord()
{
    // With a single record there is no choice to restore; reloading it replaces whatever was
    // typed.
    RefreshData();
}

QString TSchoolManageForm::TypedText() const
{
    const SchoolDetails typed = m_details->TypedDetails();
    return QStringLiteral("Ime šole: %1\nUlica: %2\nHišna številka: %3\nPoštna številka: %4\nKraj: %5")
        .arg(typed.schName, typed.street, typed.houseNum, typed.zipCode, typed.city);
}
