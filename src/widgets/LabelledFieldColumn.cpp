/*
 * Builds the column row by row: the number of labels kept so far is the next row's number, so
 * appending a label in Add moves both on.
 */
#include "widgets/LabelledFieldColumn.h"

#include <QLineEdit>

QLineEdit* LabelledFieldColumn::Add(const char* labelName, const QString& caption, const char* fieldName)
{
    const LabelledField made = MakeLabelledField(m_box, int(m_labels.size()), m_columns, labelName, caption, fieldName);
    m_labels << made.label;
    QObject::connect(made.field, &QLineEdit::textChanged, m_box, [changed = m_changed] { changed(); });
    return made.field;
}

int LabelledFieldColumn::NextRowTop() const
{
    return LabelledFieldTop(int(m_labels.size()));
}
