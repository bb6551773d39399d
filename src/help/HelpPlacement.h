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
// window is the client area's size, which the window's own arithmetic took for
// its outer size. The panel is then moved, as little as it takes, to lie inside
// the client area: a group box near the left or bottom edge keeps its help in view.
// A panel so moved never covers helpLabel (in the same coordinates), which shows it
// only while the pointer is on it: it goes below the label, else above, else beside.
QPoint HelpPanelPosition(HelpPlacement placement, QRect groupBox, QSize panel, int margin, QSize window,
                         QRect helpLabel);
