// The handlers of the message area: the message types, the editor and the counts.
#include "shell/MainUnit.h"

#include "shell/MessagePanel.h"
#include "widgets/HandlerGuard.h"

void TMainForm::LoadMessageTypes()
{
    m_message->LoadMessageTypes();
}

void TMainForm::MeasureEntityLengths()
{
    m_message->MeasureEntityLengths();
}

void TMainForm::TipSporocilaChange()
{
    StartGuideStage(4);
    GuardHandler(this, [this] { m_message->ShowChosenTemplate(); });
}

void TMainForm::TipSporocilaMemoChange()
{
    GuardHandler(this, [this] { CountMessage(); });
}

void TMainForm::CountMessage()
{
    m_message->CountMessage();
    UpdateSendState();
}
