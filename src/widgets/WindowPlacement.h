#pragma once

#include <QSize>

class QWidget;

// Fixes a window's outer size (frame included). Where the window system has not
// told the frame yet (before the first showing, or without a window manager) the
// frame counts as zero; call again once it is known.
void SetOuterSize(QWidget* window, QSize outerSize);

// Centres window's frame over owner's frame, halves truncated toward zero.
void CentreOnWindow(QWidget* window, const QWidget* owner);

// Centres window's frame on the screen that shows it (or the primary screen).
void CentreOnScreen(QWidget* window);
