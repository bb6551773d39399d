// The handlers of the class and student choice, the recipient list and the
// recipient kinds: each runs its panel's work and the refreshes that follow it.
#include "shell/MainUnit.h"

#include "data/DatabaseError.h"
#include "shell/ClassStudentsPanel.h"
#include "shell/MessagePanel.h"
#include "shell/RecipientListPanel.h"
#include "shell/RecipientsSendingPanel.h"
#include "widgets/HandlerGuard.h"

#include <optional>

void TMainForm::ConnectWorkingAreas()
{
    connect(m_classStudents, &ClassStudentsPanel::ClassChosen, this, &TMainForm::ListRazredovChange);
    connect(m_classStudents, &ClassStudentsPanel::StudentBoxClicked, this, &TMainForm::CheckBoxClick);
    connect(m_classStudents, &ClassStudentsPanel::SelectAllClicked, this, &TMainForm::CheckAllClick);
    connect(m_classStudents, &ClassStudentsPanel::AddClicked, this, &TMainForm::FillTheListBoxClick);
    connect(m_recipientList, &RecipientListPanel::RemoveSelectedClicked, this, &TMainForm::OdstraniIzbraneClick);
    connect(m_recipientList, &RecipientListPanel::RemoveAllClicked, this, &TMainForm::OdstraniVseClick);
    connect(m_message, &MessagePanel::TypeChosen, this, &TMainForm::TipSporocilaChange);
    connect(m_message, &MessagePanel::TextChanged, this, &TMainForm::TipSporocilaMemoChange);
    connect(m_recipientsSending, &RecipientsSendingPanel::BaseClicked, this, &TMainForm::CBBaseClick);
    connect(m_recipientsSending, &RecipientsSendingPanel::StudentClicked, this, &TMainForm::CBStudentClick);
    connect(m_recipientsSending, &RecipientsSendingPanel::FatherClicked, this, &TMainForm::CBFatherClick);
    connect(m_recipientsSending, &RecipientsSendingPanel::MotherClicked, this, &TMainForm::CBMotherClick);
    connect(m_recipientsSending, &RecipientsSendingPanel::SendClicked, this, &TMainForm::PosljiClick);
    connect(m_recipientsSending, &RecipientsSendingPanel::PreviewClicked, this, &TMainForm::PredogledClick);
    connect(m_recipientsSending, &RecipientsSendingPanel::CloseClicked, this, &TMainForm::EndProgram);
}

void TMainForm::LoadWorkingAreas()
{
    m_recipientList->TakeOverUnownedRows();
    // Everything is read and shown first: a file that cannot be written still shows it.
    // The list is read once, for its rows, its tidiness, the count and the lengths.
    std::optional<RecipientListReading> list;
    try {
        list = m_recipientList->ShowRecipientListAtStart();
    } catch (const DatabaseError&) {
        // A table that cannot be read whole: each step reads its part and stops where it fails.
        ShowRecipientList();
    }
    LoadMessageTypes();
    LoadClassList();
    if (list) m_recipientsSending->RememberStoredFlagCount(list->storedFlagCount);
    UpdateSendState();
    if (!list) {
        MeasureEntityLengths();
        m_recipientList->DropMissingStudents();
        return;
    }
    m_message->SetEntityLengths(list->entityLengths);
    if (!list->tidy) m_recipientList->MakeTidy();
}

void TMainForm::ShowRecipientList()
{
    m_recipientList->ShowRecipientList();
}

void TMainForm::LoadClassList()
{
    // Emitted before anything is reloaded, so listeners still find the old class list.
    emit LoadingClassList();
    // The class list's change runs as after a choice by the user.
    StartGuideStage(1);
    // A record window may have changed the students' send flags or removed students.
    m_recipientsSending->ForgetRecipientCount();
    m_classStudents->LoadClassList();
}

// The guide's stage is set outside the guard, so it moves on even if showing the class fails.
void TMainForm::ListRazredovChange()
{
    StartGuideStage(1);
    GuardHandler(this, [this] { m_classStudents->ShowChosenClass(); });
}

void TMainForm::CheckBoxClick()
{
    StartGuideStage(2);
    GuardHandler(this, [this] { m_classStudents->FollowStudentBoxes(); });
}

void TMainForm::CheckAllClick()
{
    GuardHandler(this, [this] { m_classStudents->ApplySelectAll(); });
}

void TMainForm::FillTheListBoxClick()
{
    StartGuideStage(3);
    GuardHandler(this, [this] {
        // The ticked students are stored first; the refresh then reads the list back from the
        // database, so the rows shown are the stored ones.
        m_recipientList->AddStudents(m_classStudents->TickedStudents());
        RefreshAfterListChange(true);
    });
}

void TMainForm::OdstraniIzbraneClick()
{
    GuardHandler(this, [this] {
        m_recipientList->RemoveSelected();
        RefreshAfterListChange(true);
    });
}

// Passes false because the panel has already emptied the shown list itself.
void TMainForm::OdstraniVseClick()
{
    GuardHandler(this, [this] {
        m_recipientList->RemoveAll();
        RefreshAfterListChange(false);
    });
}

// The order matters. The list is shown first because the send state uses its row count, the old
// recipient count is forgotten before that state is worked out, and the lengths are measured
// before the message is counted. Reloading the types puts the type choice back to its prompt but
// leaves the editor's text.
void TMainForm::RefreshAfterListChange(bool showList)
{
    if (showList) ShowRecipientList();
    m_recipientsSending->ForgetRecipientCount();
    UpdateSendState();
    LoadMessageTypes();
    MeasureEntityLengths();
    CountMessage();
}

// Uses the rows shown, not the rows stored, so stored rows of missing students do not count. Call
// it after the list or the text has changed.
void TMainForm::UpdateSendState()
{
    m_recipientsSending->UpdateSendState(m_recipientList->RowCount(), m_message->Text());
}

// Shared by the four recipient boxes. The list is unchanged by such a click, so the recipient
// count is not forgotten; the type choice does return to its prompt.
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
