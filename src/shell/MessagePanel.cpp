/*
 * Builds the message box of the main window and keeps the entity lengths that its counts rest on.
 * User actions and text changes leave as signals; the main form answers them by calling back to
 * show a template or count again. Lengths must be measured or set before CountMessage, which uses
 * whatever was stored last.
 */
#include "shell/MessagePanel.h"

#include "compose/MessageCount.h"
#include "compose/MessageTypes.h"
#include "gateway/GatewayLine.h"
#include "shell/PanelControls.h"
#include "widgets/MakeControl.h"
#include "widgets/Windows1250TextEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

MessagePanel::MessagePanel(TPodatki& podatki, QWidget* client) : QObject(client), m_podatki(podatki)
{
    SporociloGroupBox = Make<QGroupBox>("SporociloGroupBox", {8, 298, 273, 205}, client,
                                        QStringLiteral("Upravljanje s tipom sporočila in besedilom"));
    TipSporocila = MakePromptedComboBox("TipSporocila", {10, 22, 253, 24}, QStringLiteral("Izberite tip sporočila"),
                                        SporociloGroupBox);
    auto* memo = Make<Windows1250TextEdit>("TipSporocilaMemo", {10, 50, 253, 124}, SporociloGroupBox);
    // The gateway could not take a longer message.
    memo->SetMaximumLength(kGatewayLineLimit, TextBeyondLineLimitMessage());
    TipSporocilaMemo = memo;
    // Its counts, shown below it, are what a screen reader says after its name.
    TipSporocilaMemo->setAccessibleName(QStringLiteral("Besedilo sporočila"));
    stZnakov = MakeCountLabel("stZnakov", {10, 178, 140, 20}, SporociloGroupBox);
    stSMSjev = MakeCountLabel("stSMSjev", {154, 178, 109, 20}, SporociloGroupBox);

    // activated and textEdited come from the user alone, so refilling or clearing the list in
    // LoadMessageTypes does not report a chosen type.
    connect(TipSporocila, &QComboBox::activated, this, &MessagePanel::TypeChosen);
    connect(TipSporocila->lineEdit(), &QLineEdit::textEdited, this, &MessagePanel::TypeChosen);
    // textChanged also fires for changes by the program, so ShowChosenTemplate reports its new
    // text through the same signal as typing does.
    connect(TipSporocilaMemo, &QPlainTextEdit::textChanged, this, &MessagePanel::TextChanged);
}

void MessagePanel::LoadMessageTypes()
{
    TipSporocila->clear();
    const QStringList types = ::LoadMessageTypes(m_podatki);
    TipSporocila->addItems(types);
    // Adding entries to an empty combo box can select the first one. Index -1 undoes that and the
    // cleared edit text lets the prompt show.
    TipSporocila->setCurrentIndex(-1);
    TipSporocila->clearEditText();
}

void MessagePanel::ShowChosenTemplate()
{
    const int position = ChosenPosition(TipSporocila);
    TipSporocilaMemo->clear();
    TipSporocilaMemo->setPlainText(TemplateTextAtPosition(m_podatki, position));
}

void MessagePanel::MeasureEntityLengths()
{
    m_entityLengths = ::MeasureEntityLengths(m_podatki);
}

void MessagePanel::CountMessage()
{
    // The text is counted as it stands in the editor, together with the stored lengths, so a
    // change of either needs a new call.
    const CountLabels labels = CountLabelsFor(TipSporocilaMemo->toPlainText(), m_entityLengths);
    stZnakov->setText(labels.characters);
    stSMSjev->setText(labels.messages);
    TipSporocilaMemo->setAccessibleDescription(labels.characters + QStringLiteral(", ") + labels.messages);
}

QString MessagePanel::Text() const
{
    return TipSporocilaMemo->toPlainText();
}
