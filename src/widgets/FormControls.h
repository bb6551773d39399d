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
