#pragma once

#include "widgets/MakeControl.h"

class QLabel;
class QLineEdit;
class QPushButton;

// A label that shows its text as plain text.
QLabel* MakeLabel(const char* name, QRect place, const QString& text, QWidget* parent);
// A one-line field that takes only what Windows-1250 can write; disabled at first.
QLineEdit* MakeTextField(const char* name, QRect place, QWidget* parent);
QPushButton* MakeButton(const char* name, QRect place, const QString& caption, QWidget* parent);

// Names every control of window for screen readers, where it has no name yet:
// a tool button by its tooltip; a radio button or check box by its text, or the
// label just right of it; a field (a text field, a list, a date) by its label's
// buddy, or the label just left of it on its row or just above it, which then
// becomes the label's buddy; a field without a label by its prompt or the
// caption of its group box.
void NameControlsForScreenReaders(QWidget* window);
