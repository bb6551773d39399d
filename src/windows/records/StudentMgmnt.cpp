#include "windows/records/StudentMgmnt.h"

#include "records/ClassRows.h"
#include "windows/records/PersonDataPanel.h"
#include "windows/records/StudentChoicePanel.h"
#include "windows/records/StudentSettingsPanel.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/ManagePanel.h"
#include "widgets/MakeControl.h"
#include "widgets/Pictures.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QSize kStatusPictureSize(16, 17);

} // namespace

TStudentManageForm::TStudentManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Upravljanje z učenci"), QSize(585, 515), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("StudentManageForm"));
    BuildPictures();
    m_choice = new StudentChoicePanel(this);
    m_settings = new StudentSettingsPanel(this);
    m_student = new PersonDataPanel(podatki, PhonePerson::Student, this, {196, 86, 381, 96}, *ImageGreenYes, *ImageRedNo);
    m_father = new PersonDataPanel(podatki, PhonePerson::Father, this, {196, 186, 381, 96}, *ImageGreenYes, *ImageRedNo);
    m_mother = new PersonDataPanel(podatki, PhonePerson::Mother, this, {196, 286, 381, 96}, *ImageGreenYes, *ImageRedNo);
    StudentManagePanel =
        new ManagePanel("StudentManagePanel", {8, 372, 180, 100}, {"BrisiUcenca", QStringLiteral("Izbriši učenca")}, this);
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    HelpPanel::Attach(this, StudentWindowHelp());
    ConnectPanels();
    EnterMode(RecordMode::Browse);
}

void TStudentManageForm::BuildPictures()
{
    ImageRedNo = Make<QLabel>("ImageRedNo", {-40, -40, 16, 17}, this);
    ImageRedNo->setPixmap(PaintPicture(Picture::RedNo, kStatusPictureSize));
    ImageGreenYes = Make<QLabel>("ImageGreenYes", {-20, -40, 16, 17}, this);
    ImageGreenYes->setPixmap(PaintPicture(Picture::GreenYes, kStatusPictureSize));
    ImageRedNo->hide();
    ImageGreenYes->hide();
}

template <typename Handler>
void TStudentManageForm::Guarded(Handler handler)
{
    GuardHandler(this, [this, handler] { (this->*handler)(); });
}

void TStudentManageForm::ConnectPanels()
{
    using Form = TStudentManageForm;
    connect(m_choice, &StudentChoicePanel::ClassChosen, this, [this] { Guarded(&Form::ListRazredovClick); });
    connect(m_choice, &StudentChoicePanel::StudentChosen, this, [this] { Guarded(&Form::StudentGBListBoxClick); });
    connect(m_choice, &StudentChoicePanel::AddClicked, this, [this] { Guarded(&Form::DodajUcencaClick); });
    connect(m_choice, &StudentChoicePanel::EditClicked, this, [this] { Guarded(&Form::UrediUcencaClick); });
    connect(m_settings, &StudentSettingsPanel::YearChosen, this, [this] { Guarded(&Form::IzberiLetnikChange); });
    connect(m_settings, &StudentSettingsPanel::DivisionChosen, this, [this] { Guarded(&Form::IzberiParalelkoChange); });
    connect(m_settings, &StudentSettingsPanel::CostClicked, this, &Form::CheckForSend);
    connect(m_student, &PersonDataPanel::NamesChanged, this, &Form::CheckForSend);
    for (PersonDataPanel* person : {m_student, m_father, m_mother})
        connect(&person->Phone(), &PhoneGroup::CodesChosen, this, &Form::CheckForSend);
    connect(StudentManagePanel, &ManagePanel::DeleteClicked, this, [this] { Guarded(&Form::BrisiUcencaClick); });
    connect(StudentManagePanel, &ManagePanel::SaveClicked, this, [this] { Guarded(&Form::ShraniSpremembeClick); });
    connect(StudentManagePanel, &ManagePanel::CancelClicked, this, [this] { Guarded(&Form::PrekliciSpremembeClick); });
}

void TStudentManageForm::FormCreate()
{
    RefreshData();
}

void TStudentManageForm::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    Guarded(&TStudentManageForm::RefreshData);
}

void TStudentManageForm::done(int result)
{
    Guarded(&TStudentManageForm::FormClose);
    ModalWindow::done(result);
}

void TStudentManageForm::FormClose()
{
    // The main window reloads its class list when this window has finished.
    if (m_student->FieldsEnabled()) PrekliciSpremembeClick();
}

void TStudentManageForm::RefreshData()
{
    // What needs no database first, so that a failed read leaves an empty window in browse mode.
    m_choice->ShowClassRows({});
    m_choice->ShowStudentRows({});
    PobrisiVnosnaPolja();
    EnterMode(RecordMode::Browse);
    m_choice->ShowClassRows(ListClassRows(m_podatki));
}

void TStudentManageForm::PobrisiVnosnaPolja()
{
    m_settings->Clear();
    for (PersonDataPanel* person : {m_student, m_father, m_mother}) person->Clear();
}

void TStudentManageForm::EnterMode(RecordMode mode)
{
    const bool browsing = mode == RecordMode::Browse;
    m_choice->SetBrowsing(browsing);
    BackToMain->setEnabled(browsing);
    StudentManagePanel->EnterMode(mode);
    m_settings->SetFieldsEnabled(!browsing);
    for (PersonDataPanel* person : {m_student, m_father, m_mother}) {
        person->SetFieldsEnabled(!browsing);
        person->Phone().SetSendEnabled(mode == RecordMode::Edit);
    }
    // Edit mode may save at once, unless a phone group has no area code to store.
    StudentManagePanel->SetSaveEnabled(mode == RecordMode::Edit && EveryPhoneHasAreaCode());
}

bool TStudentManageForm::EveryPhoneHasAreaCode() const
{
    return m_student->Phone().HasAreaCode() && m_father->Phone().HasAreaCode() && m_mother->Phone().HasAreaCode();
}

void TStudentManageForm::CheckForSend()
{
    const bool filled = !m_student->Name().isEmpty() && !m_student->Surname().isEmpty()
                        && m_settings->ChosenYearPosition() >= 0 && m_settings->ChosenDivisionPosition() >= 0;
    StudentManagePanel->SetSaveEnabled(filled && EveryPhoneHasAreaCode() && m_settings->FieldsEnabled());
}
