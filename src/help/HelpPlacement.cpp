/*
 * Computes where a help panel opens: the placement gives a first corner, which is pushed inside
 * the window. If the panel would then cover the help label, four places around the label are tried
 * in turn, and the first that keeps clear of it wins.
 */
#include "help/HelpPlacement.h"

#include <algorithm>

namespace {

QPoint ByPlacement(HelpPlacement placement, QRect groupBox, QSize panel, int margin, int windowWidth)
{
    switch (placement) {
    case HelpPlacement::Beside: return {groupBox.left() + groupBox.width(), groupBox.top()};
    case HelpPlacement::InsideRight:
        return {groupBox.left() + groupBox.width() - panel.width() - margin, groupBox.top()};
    case HelpPlacement::CentredBelow:
        // Each half truncated on its own, as the window's own arithmetic does.
        return {windowWidth / 2 - panel.width() / 2, groupBox.top() + kHelpLabelHeight};
    }
    return groupBox.topLeft();
}

// Inside [0, room - length] where it fits; at 0 where the panel is longer than the room.
int Within(int start, int length, int room)
{
    // With a panel 300 wide in a window of 800, a start of 600 becomes 500. In a window of 250 the
    // limit is -50, and the outer max gives 0.
    return std::max(0, std::min(start, room - length));
}

QPoint Inside(QPoint place, QSize panel, QSize window)
{
    return {Within(place.x(), panel.width(), window.width()), Within(place.y(), panel.height(), window.height())};
}

} // namespace

QPoint HelpPanelPosition(HelpPlacement placement, QRect groupBox, QSize panel, int margin, QSize window,
                         QRect helpLabel)
{
    const QPoint inside = Inside(ByPlacement(placement, groupBox, panel, margin, window.width()), panel, window);
    if (!QRect(inside, panel).intersects(helpLabel)) return inside;
    // QRect's bottom and right are the last pixels inside the rectangle, hence the + 1.
    const QPoint aside[] = {{inside.x(), helpLabel.bottom() + 1},
                            {inside.x(), helpLabel.top() - panel.height()},
                            {helpLabel.right() + 1, inside.y()},
                            {helpLabel.left() - panel.width(), inside.y()}};
    for (const QPoint place : aside) {
        // Pushing a candidate back into the window can bring it over the label again, so the test
        // is repeated on the moved place.
        const QPoint moved = Inside(place, panel, window);
        if (!QRect(moved, panel).intersects(helpLabel)) return moved;
    }
    return inside;
}
