#include "windows/records/SchoolMgmnt.h"

#include "records/SchoolRecord.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/ManagePanel.h"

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

TSchoolManageForm::TSchoolManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Podrobnosti o šoli"), QSize(450, 245), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("SchoolManageForm"));
    SchoolGroupBox = new SchoolDetailsBox(this);
    StudentPanel = MakePanel("StudentPanel", {296, 8, 146, 36}, this);
    UrediPodatke = MakeButton("UrediPodatke", {4, 4, 138, 28}, QStringLiteral("Uredi podatke o šoli"), StudentPanel);
    SchoolManagePanel = new ManagePanel("SchoolManagePanel", {296, 48, 146, 68}, {}, this);
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    HelpPanel::Attach(this, SchoolWindowHelp());

    connect(UrediPodatke, &QPushButton::clicked, this, &TSchoolManageForm::UrediPodatkeClick);
    connect(SchoolGroupBox, &SchoolDetailsBox::Changed, this, &TSchoolManageForm::PreglejZaShrani);
    connect(SchoolManagePanel, &ManagePanel::SaveClicked, this, &TSchoolManageForm::ShraniSpremembeClick);
    connect(SchoolManagePanel, &ManagePanel::CancelClicked, this, &TSchoolManageForm::PrekliciSpremembeClick);
}

void TSchoolManageForm::FormCreate()
{
    RefreshData();
}

void TSchoolManageForm::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    GuardHandler(this, [this] { RefreshData(); });
}

void TSchoolManageForm::RefreshData()
{
    EnterMode(RecordMode::Browse);
    SchoolGroupBox->ShowOverview(LoadSchool(m_podatki));
}

void TSchoolManageForm::EnterMode(RecordMode mode)
{
    const bool editing = mode != RecordMode::Browse;
    SchoolGroupBox->SetEditable(editing);
    UrediPodatke->setEnabled(!editing);
    SchoolManagePanel->EnterMode(mode);
    BackToMain->setEnabled(!editing);
}

void TSchoolManageForm::UrediPodatkeClick()
{
    EnterMode(RecordMode::Edit);
}

void TSchoolManageForm::PreglejZaShrani()
{
    // Loading the fields while browsing changes them too; save stays off then.
    if (!SchoolManagePanel->EditPending()) return;
    SchoolManagePanel->SetSaveEnabled(SchoolGroupBox->AllFilled());
}

void TSchoolManageForm::ShraniSpremembeClick()
{
    // A save that fails keeps the window in edit mode with what was typed.
    GuardHandler(this, [this] {
        SaveSchool(m_podatki, SchoolGroupBox->TypedDetails());
        RefreshData();
    });
}

void TSchoolManageForm::PrekliciSpremembeClick()
{
    GuardHandler(this, [this] { RefreshData(); });
}

void TSchoolManageForm::FormClose()
{
    if (SchoolManagePanel->EditPending()) PrekliciSpremembeClick();
}
