#pragma once

#include <QSize>

#include <functional>

class QWidget;

// Fixes the size of a window's client area (inside the frame; a main window's
// menu bar counts as client). The window's sizes are those its controls were
// laid out for, so the frame of whatever desktop shows it is added outside and
// never takes from the controls.
void FixClientSize(QWidget* window, QSize clientSize);

// Centres window's frame over owner's frame, halves truncated toward zero, kept
// inside the screen's available area.
void CentreOnWindow(QWidget* window, const QWidget* owner);

// Centres window's frame on the available area of the screen that shows it (or
// the primary screen).
void CentreOnScreen(QWidget* window);

// Moves window's frame, if need be, so that it lies inside the screen's available
// area (its top left corner first, when it is larger than the area).
void KeepInsideScreen(QWidget* window);

// Whether window's frame lies whole inside the screen's available area.
bool LiesInsideScreen(const QWidget* window);

// Whether the window system has told window's frame: a busy window manager can
// report a frame smaller than the window for a while after it is shown.
bool FrameIsKnown(const QWidget* window);

// Runs place once the frame of window is known, if it is not yet (looked at for
// two seconds at most, and only while the window is shown).
void PlaceAgainOnceFramed(QWidget* window, std::function<void()> place);
