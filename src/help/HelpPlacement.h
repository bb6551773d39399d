#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window's help panel opens, relative to the group box it explains.
enum class HelpPlacement {
    Beside,       // to the right of the group box, level with its top
    InsideRight,  // inside its right edge, leaving the window's margin
    CentredBelow, // centred on the window, just below the help label
};

// The help label is this high; a panel centred below opens under it.
constexpr int kHelpLabelHeight = 17;

// The panel's top left in the window's client area. groupBox is in the same
// coordinates; margin is the width of the window's margin control (16 or 15);
// windowOuterWidth is the window's width with its frame.
QPoint HelpPanelPosition(HelpPlacement placement, QRect groupBox, QSize panel, int margin, int windowOuterWidth);
