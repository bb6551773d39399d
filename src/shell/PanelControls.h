#pragma once

class QComboBox;
class QLabel;
class QRect;
class QWidget;

// A right-aligned plain-text label.
QLabel* MakeCountLabel(const char* name, QRect place, QWidget* parent);

// The chosen entry of a list with an edit part; -1 once the user has typed over it.
int ChosenPosition(const QComboBox* list);
