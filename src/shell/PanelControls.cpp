/*
 * Makes the labels for counts, in plain text and aligned right so changing numbers keep their
 * edge.
 */
#include "shell/PanelControls.h"

#include "widgets/MakeControl.h"

#include <QLabel>

QLabel* MakeCountLabel(const char* name, QRect place, QWidget* parent)
{
    auto* label = Make<QLabel>(name, place, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
