#pragma once

class QLabel;
class QRect;
class QWidget;

// A right-aligned plain-text label.
QLabel* MakeCountLabel(const char* name, QRect place, QWidget* parent);
