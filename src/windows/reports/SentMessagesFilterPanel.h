#pragma once

#include "reports/SentMessagesFilter.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// Above the list: which states, which period and whose name or which number.
class SentMessagesFilterPanel : public QFrame {
    Q_OBJECT
public:
    SentMessagesFilterPanel(QDate today, QWidget* parent);

    SentMessagesFilter Filter() const;
    // A period not in use follows the calendar: the last month up to today. Says nothing.
    void FollowToday(QDate today);

signals:
    void FilterChanged();

private:
    void PeriodToggled(bool on);

    QComboBox* m_state;
    QCheckBox* m_period;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLineEdit* m_search;
};
