/*
 * Builds the window that shows and changes a student with both parents, and holds the rules for
 * when it may save. The constructor creates the panels, lists in a mode table which controls work
 * in which mode, connects the panels' signals and enters browse mode. Changes to the student's
 * names, phone codes, year or division lead to ApplySaveRule. m_shownStudentId, 0 until a student
 * is loaded and again after a failed load, decides whether the person dialog opens. Import and
 * erasure run in windows of their own, and the lists are read again if they changed something.
 */
#include "windows/records/StudentMgmnt.h"

#include "records/ClassRows.h"
#include "windows/records/PersonDataPanel.h"
#include "windows/records/StudentChoicePanel.h"
#include "windows/records/StudentImportWindow.h"
#include "windows/records/StudentSettingsPanel.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/MakeControl.h"
#include "widgets/Pictures.h"

#include <QLabel>
#include "windows/records/PersonDataDialog.h"
#include "widgets/MessageBox.h"

#include <QPushButton>

namespace {

const QSize kStatusPictureSize(16, 17);

} // namespace

TStudentManageForm::TStudentManageForm(TPodatki& podatki, QWidget* mainWindow)
    : RecordWindow(mainWindow, QStringLiteral("Upravljanje z učenci"), QSize(585, 515), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("StudentManageForm"));
    // Comes before the panels, which are handed the two pictures by reference; the pointers are
    // null until this has run.
    BuildPictures();
    m_choice = new StudentChoicePanel(this);
    m_settings = new StudentSettingsPanel(this);
    m_student = new PersonDataPanel(podatki, PhonePerson::Student, this, {196, 84, 381, 114}, *m_tickPicture,
                                    *m_crossPicture);
    m_father = new PersonDataPanel(podatki, PhonePerson::Father, this, {196, 200, 381, 114}, *m_tickPicture,
                                   *m_crossPicture);
    m_mother = new PersonDataPanel(podatki, PhonePerson::Mother, this, {196, 316, 381, 114}, *m_tickPicture,
                                   *m_crossPicture);
    AddManagePanel("StudentManagePanel", {8, 372, 180, 100}, {"BrisiUcenca", QStringLiteral("Izbriši učenca")});
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    m_importButton = MakeButton("UvozUcencev", {196, 466, 180, 28}, QStringLiteral("Uvoz iz datoteke …"), this);
    connect(m_importButton, &QPushButton::clicked, this, [this] { Guarded(&TStudentManageForm::OnImportClicked); });
    m_personButton = MakeButton("PodatkiOOsebi", {8, 480, 180, 28}, QStringLiteral("Podatki o osebi …"), this);
    connect(m_personButton, &QPushButton::clicked, this, [this] { Guarded(&TStudentManageForm::OnPersonClicked); });
    HelpPanel::Attach(this, StudentWindowHelp());
    // Each row pairs a switch with the modes in which it is on: the lists and the two extra
    // buttons while browsing, the fields while changing.
    std::vector<ModeRow> table{{[this](bool on) { m_choice->SetBrowsing(on); }, InBrowse},
                               {[this](bool on) { m_importButton->setEnabled(on); }, InBrowse},
                               {[this](bool on) { m_personButton->setEnabled(on); }, InBrowse},
                               {[this](bool on) { m_settings->SetFieldsEnabled(on); }, WhileChanging}};
    for (PersonDataPanel* person : {m_student, m_father, m_mother}) {
        // The lambda copies the pointer, since it is called after the loop variable is gone.
        table.push_back({[person](bool on) { person->SetFieldsEnabled(on); }, WhileChanging});
        // The send boxes of a new student keep their defaults.
        table.push_back({[person](bool on) { person->Phone().SetSendEnabled(on); }, InEdit});
    }
    SetModeTable(std::move(table));
    ConnectPanels();
    EnterMode(RecordMode::Browse);
}

void TStudentManageForm::BuildPictures()
{
    m_crossPicture = Make<QLabel>("ImageRedNo", {-40, -40, 16, 17}, this);
    m_crossPicture->setPixmap(PaintPicture(Picture::RedNo, kStatusPictureSize));
    m_tickPicture = Make<QLabel>("ImageGreenYes", {-20, -40, 16, 17}, this);
    m_tickPicture->setPixmap(PaintPicture(Picture::GreenYes, kStatusPictureSize));
    m_crossPicture->hide();
    m_tickPicture->hide();
}

// Defined in this source file, so code in another one cannot instantiate it. The member pointer is
// captured by value and called inside GuardHandler.
template <typename Handler>
void TStudentManageForm::Guarded(Handler handler)
{
    GuardHandler(this, [this, handler] { (this->*handler)(); });
}

void TStudentManageForm::ConnectPanels()
{
    using Form = TStudentManageForm;
    connect(m_choice, &StudentChoicePanel::ClassChosen, this, [this] { Guarded(&Form::OnClassChosen); });
    connect(m_choice, &StudentChoicePanel::StudentChosen, this, [this] { Guarded(&Form::OnStudentChosen); });
    connect(m_choice, &StudentChoicePanel::AddClicked, this, [this] { GuardHandler(this, [this] { StartAdd(); }); });
    // The list position counts only while a student is shown; with id 0, as ForgetShownStudent
    // leaves it, -1 is passed instead.
    connect(m_choice, &StudentChoicePanel::EditClicked, this,
            [this] { StartEdit(m_shownStudentId == 0 ? -1 : m_choice->ChosenStudentPosition()); });
    connect(m_settings, &StudentSettingsPanel::YearChosen, this, [this] { Guarded(&Form::OnYearChosen); });
    connect(m_settings, &StudentSettingsPanel::DivisionChosen, this, [this] { Guarded(&Form::OnDivisionChosen); });
    // These signals go to ApplySaveRule directly. A chosen year or division gets there by way of
    // OnDivisionChosen, after m_chosenClassId has been updated.
    connect(m_settings, &StudentSettingsPanel::CostClicked, this, &Form::ApplySaveRule);
    connect(m_student, &PersonDataPanel::NamesChanged, this, &Form::ApplySaveRule);
    for (PersonDataPanel* person : {m_student, m_father, m_mother})
        connect(&person->Phone(), &PhoneGroup::CodesChosen, this, &Form::ApplySaveRule);
}

void TStudentManageForm::RefreshData()
{
    // What needs no database first, so that a failed read leaves an empty window in browse mode.
    m_choice->ShowClassRows({});
    m_choice->ShowStudentRows({});
    ClearFields();
    EnterMode(RecordMode::Browse);
    m_choice->ShowClassRows(ListClassRows(m_podatki));
}

void TStudentManageForm::ClearFields()
{
    m_settings->Clear();
    for (PersonDataPanel* person : {m_student, m_father, m_mother}) person->Clear();
}

bool TStudentManageForm::EveryPhoneHasAreaCode() const
{
    return m_student->Phone().HasAreaCode() && m_father->Phone().HasAreaCode() && m_mother->Phone().HasAreaCode();
}

bool TStudentManageForm::SaveAllowedAtEdit() const
{
    // A phone group without an area code has nothing to store.
    return EveryPhoneHasAreaCode();
}

bool TStudentManageForm::SaveAllowed() const
{
    // Position 0 is a valid first row and -1 stands for none chosen, hence >= 0. The parents'
    // names may stay empty, but their phone groups need an area code like the student's.
    const bool filled = !m_student->Name().isEmpty() && !m_student->Surname().isEmpty()
                        && m_settings->ChosenYearPosition() >= 0 && m_settings->ChosenDivisionPosition() >= 0;
    return filled && EveryPhoneHasAreaCode();
}

void TStudentManageForm::FocusFirstField()
{
    m_student->FocusName();
}

void TStudentManageForm::OnImportClicked()
{
    // Created at the first click and kept, so it is sized for the screen just once. Its showEvent
    // clears the import flag, so Imported() below speaks of this opening and not of an earlier
    // one.
    if (!m_import) m_import = new StudentImportWindow(m_podatki, this);
    m_import->exec();
    if (m_import->Imported()) RefreshData();
}

void TStudentManageForm::OnPersonClicked()
{
    if (m_shownStudentId == 0) {
        MessageBox::Information(this, QStringLiteral("Podatki o osebi"), QStringLiteral("Najprej izberite učenca."));
        return;
    }
    // Trimmed, so that a student without a surname gives "Ana" with no space after it.
    const QString name = (m_student->Name() + u' ' + m_student->Surname()).trimmed();
    PersonDataDialog dialog(m_podatki, m_shownStudentId, name, m_personPathChooser, this);
    dialog.exec();
    // The class stays chosen, without the pupil, as after "Izbriši učenca".
    if (dialog.Erased()) OnClassChosen();
}
