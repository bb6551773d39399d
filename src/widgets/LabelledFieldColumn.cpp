#include "widgets/LabelledFieldColumn.h"

QLineEdit* LabelledFieldColumn::AddRow(const char* labelName, const QString& caption, const char* fieldName)
{
    const LabelledField made = MakeLabelledField(m_box, int(m_labels.size()), m_columns, labelName, caption, fieldName);
    m_labels << made.label;
    return made.field;
}

int LabelledFieldColumn::NextRowTop() const
{
    return LabelledFieldTop(int(m_labels.size()));
}
