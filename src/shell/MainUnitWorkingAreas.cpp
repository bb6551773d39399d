// Operations of the main window's working areas: the class and student choice,
// the recipient list and the message. Until they are built they do nothing.
#include "shell/MainUnit.h"

void TMainForm::ShowRecipientList()
{
}

void TMainForm::LoadMessageTypes()
{
}

void TMainForm::LoadClassList()
{
    emit LoadingClassList();
}

void TMainForm::UpdateSendState()
{
}

void TMainForm::MeasureEntityLengths()
{
}
