#pragma once

#include "widgets/LabelledField.h"

#include <QList>
#include <functional>

class QLabel;
class QLineEdit;

// A group box's column of labelled one-line fields, added top to bottom; an edit of
// any field emits the box's changed signal.
class LabelledFieldColumn {
public:
    template <typename Box>
    LabelledFieldColumn(Box* box, FieldColumns columns, void (Box::*changed)())
        : m_box(box), m_columns(columns), m_changed([box, changed] { (box->*changed)(); })
    {
    }

    // The next row, below those added before.
    QLineEdit* Add(const char* labelName, const QString& caption, const char* fieldName);

    const QList<QLabel*>& Labels() const { return m_labels; }
    // Where a row added next would stand: the top of what follows the column.
    int NextRowTop() const;

private:
    QWidget* m_box;
    FieldColumns m_columns;
    std::function<void()> m_changed;
    QList<QLabel*> m_labels;
};
