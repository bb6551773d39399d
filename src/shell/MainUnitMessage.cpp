// The message area of the main window: the message types, the editor and the two
// count labels.
#include "shell/MainUnit.h"

#include "compose/MessageCount.h"
#include "compose/MessageTypes.h"
#include "widgets/HandlerGuard.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

void TMainForm::LoadMessageTypes()
{
    // The editor keeps its text; only the list goes back to its prompt.
    TipSporocila->clear();
    const QStringList types = ::LoadMessageTypes(m_podatki);
    TipSporocila->addItems(types);
    TipSporocila->setCurrentIndex(-1);
    TipSporocila->clearEditText();
}

void TMainForm::MeasureEntityLengths()
{
    m_entityLengths = ::MeasureEntityLengths(m_podatki);
}

void TMainForm::TipSporocilaChange()
{
    GuardHandler(this, [this] {
        const int position = ChosenPosition(TipSporocila);
        TipSporocilaMemo->clear();
        TipSporocilaMemo->setPlainText(TemplateTextAtPosition(m_podatki, position));
    });
}

void TMainForm::TipSporocilaMemoChange()
{
    GuardHandler(this, [this] { CountMessage(); });
}

void TMainForm::CountMessage()
{
    const CountLabels labels = CountLabelsFor(TipSporocilaMemo->toPlainText(), m_entityLengths);
    stZnakov->setText(labels.characters);
    stSMSjev->setText(labels.messages);
    UpdateSendState();
}
