/*
 * Lays out a form in rows of fixed height: a label and its field take their place from one
 * computed top.
 */
#include "widgets/LabelledField.h"

#include "widgets/FormControls.h"

namespace {

constexpr int kFirstRowTop = 24;
constexpr int kRowHeight = 26;
constexpr int kLabelLeft = 10;

} // namespace

int LabelledFieldTop(int row)
{
    return kFirstRowTop + row * kRowHeight;
}

LabelledField MakeLabelledField(QWidget* box, int row, FieldColumns columns, const char* labelName,
                                const QString& caption, const char* fieldName)
{
    const int top = LabelledFieldTop(row);
    // The label starts 2 lower but is 2 shorter: in row 1, top 50, both end at 72.
    QLabel* label = MakeLabel(labelName, {kLabelLeft, top + 2, columns.labelWidth, 20}, caption, box);
    QLineEdit* field = MakeTextField(fieldName, {columns.fieldLeft, top, columns.fieldWidth, 22}, box);
    return {label, field};
}
