#include "help/HelpPlacement.h"

QPoint HelpPanelPosition(HelpPlacement placement, QRect groupBox, QSize panel, int margin, int windowOuterWidth)
{
    switch (placement) {
    case HelpPlacement::Beside:
        return {groupBox.left() + groupBox.width(), groupBox.top()};
    case HelpPlacement::InsideRight:
        return {groupBox.left() + groupBox.width() - panel.width() - margin, groupBox.top()};
    case HelpPlacement::CentredBelow:
        // Each half truncated on its own, as the window's own arithmetic does.
        return {windowOuterWidth / 2 - panel.width() / 2, groupBox.top() + kHelpLabelHeight};
    }
    return groupBox.topLeft();
}
