#pragma once

#include "widgets/LabelledField.h"

#include <QLineEdit>
#include <QList>

class QLabel;

// A group box's column of labelled one-line fields, added top to bottom; an edit of
// any field emits the box's changed signal.
class LabelledFieldColumn {
public:
    LabelledFieldColumn(QWidget* box, FieldColumns columns) : m_box(box), m_columns(columns) {}

    template <typename Box>
    QLineEdit* Add(const char* labelName, const QString& caption, const char* fieldName, void (Box::*changed)())
    {
        QLineEdit* field = AddRow(labelName, caption, fieldName);
        QObject::connect(field, &QLineEdit::textChanged, static_cast<Box*>(m_box), changed);
        return field;
    }

    const QList<QLabel*>& Labels() const { return m_labels; }
    // Where a row added next would stand: the top of what follows the column.
    int NextRowTop() const;

private:
    QLineEdit* AddRow(const char* labelName, const QString& caption, const char* fieldName);

    QWidget* m_box;
    FieldColumns m_columns;
    QList<QLabel*> m_labels;
};
