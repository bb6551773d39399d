#pragma once

#include "widgets/LabelledFieldColumn.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
struct SchoolDetails;
struct SchoolOverview;

// The five fields of the school and its counts.
class SchoolDetailsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit SchoolDetailsBox(QWidget* parent);

    void ShowOverview(const SchoolOverview& overview);
    SchoolDetails TypedDetails() const;
    void SetEditable(bool editable);
    bool AllFilled() const;
    void FocusFirstField();

signals:
    void Changed();

private:
    QLineEdit* m_name;
    QLineEdit* m_street;
    QLineEdit* m_houseNumber;
    QLineEdit* m_zipCode;
    QLineEdit* m_city;
    QLabel* m_classCount;
    QLabel* m_studentCount;
    LabelledFieldColumn m_column{this, {76, 90, 178}, &SchoolDetailsBox::Changed};
};
