#pragma once

#include "reports/ProcessingRecordList.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;

// The period, the user and the name the record is shown for.
class ProcessingRecordFilterPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProcessingRecordFilterPanel(QWidget* parent);

    // A year back to today, everybody, no name; users as the record knows them.
    void Reset(const QDate& today, const QStringList& users);
    ProcessingRecordFilter Filter() const;

signals:
    void Changed();

private:
    QDateEdit* m_from;
    QDateEdit* m_to;
    QComboBox* m_user;
    QLineEdit* m_name;
};
