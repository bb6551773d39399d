#include "shell/PanelControls.h"

#include "widgets/MakeControl.h"

#include <QComboBox>
#include <QLabel>

QLabel* MakeCountLabel(const char* name, QRect place, QWidget* parent)
{
    auto* label = Make<QLabel>(name, place, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

int ChosenPosition(const QComboBox* list)
{
    const int index = list->currentIndex();
    if (index < 0 || list->currentText() != list->itemText(index)) return -1;
    return index;
}
