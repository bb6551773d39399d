#pragma once

class QComboBox;
class QString;
class QWidget;

// The pictures of the README: a window with its frame, as the window manager draws it.

// Waits until the window is on the screen and painted, then saves its frame's area.
bool SaveWindowShot(QWidget* window, const QString& path);
// Saves the frame's area of a window already on the screen, as it is now.
bool SaveFrameArea(QWidget* window, const QString& path);
// Chooses the entry at index with the arrow keys, as a user would.
void ChooseWithArrowKeys(QComboBox* list, int index);
