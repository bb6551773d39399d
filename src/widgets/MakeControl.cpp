/*
 * Builds ready-configured combo boxes and panels on top of Make, and reads back which combo box
 * entry still stands as chosen.
 */
#include "widgets/MakeControl.h"

#include "widgets/Windows1250Validator.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

QComboBox* MakePromptedComboBox(const char* name, QRect place, const QString& prompt, QWidget* parent)
{
    auto* comboBox = Make<QComboBox>(name, place, parent);
    // Has to come first: the box has no lineEdit() until it is editable.
    comboBox->setEditable(true);
    // Otherwise Enter would add the typed text to the list as a new entry.
    comboBox->setInsertPolicy(QComboBox::NoInsert);
    comboBox->setPlaceholderText(prompt);
    comboBox->lineEdit()->setPlaceholderText(prompt);
    Windows1250Validator::Attach(comboBox);
    return comboBox;
}

int ChosenPosition(const QComboBox* list)
{
    const int index = list->currentIndex();
    // Typing can leave the old index in place, so index 2 counts only while the text still equals
    // entry 2.
    if (index < 0 || list->currentText() != list->itemText(index)) return -1;
    return index;
}

QFrame* MakePanel(const char* name, QRect place, QWidget* parent)
{
    auto* panel = Make<QFrame>(name, place, parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}
