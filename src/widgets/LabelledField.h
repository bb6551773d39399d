#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// A one-line field with its caption to the left, one row of a column of them.
struct LabelledField {
    QLabel* label;
    QLineEdit* field;
};

// Where the label and the field of every row lie, from the box's left edge.
struct FieldColumns {
    int labelWidth;
    int fieldLeft;
    int fieldWidth;
};

// The top of the row-th field of a column, counted from 0 at the top.
int LabelledFieldTop(int row);

// The row-th labelled field of box, counted from 0 at the top.
LabelledField MakeLabelledField(QWidget* box, int row, FieldColumns columns, const char* labelName,
                                const QString& caption, const char* fieldName);
