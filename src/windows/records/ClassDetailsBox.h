#pragma once

#include "widgets/LabelledFieldColumn.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
struct ClassDetails;
struct ClassFields;

// The fields of the chosen class, the school's line and the class's student count.
class ClassDetailsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ClassDetailsBox(QWidget* parent);

    void ShowClass(const ClassDetails& details);
    void ClearFields();
    ClassFields TypedFields() const;
    void SetEditable(bool editable);
    // Year, division and class teacher hold something; the deputy may be empty.
    bool RequiredFilled() const;
    void ShowSchool(const QString& addressLine);
    void FocusFirstField();

signals:
    void Changed();

private:
    LabelledFieldColumn m_column{this, {80, 94, 217}, &ClassDetailsBox::Changed};
    QLineEdit* m_year;
    QLineEdit* m_division;
    QLineEdit* m_teacher;
    QLineEdit* m_deputy;
    QLabel* m_school;
    QLabel* m_studentCount;
};
