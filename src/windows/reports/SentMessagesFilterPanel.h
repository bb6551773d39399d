#pragma once

#include "reports/SentMessagesFilter.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// Above the list: which states, whose messages, which period and whose name or
// which number.
class SentMessagesFilterPanel : public QFrame {
    Q_OBJECT
public:
    SentMessagesFilterPanel(QDate today, QWidget* parent);

    // The filter without its sender: the window knows who "jaz" is.
    SentMessagesFilter Filter() const;
    // "Pošiljatelj: jaz": only the messages the user sent.
    bool OwnOnly() const;
    // A period not in use follows the calendar: the last month up to today. Says nothing.
    void FollowToday(QDate today);

signals:
    void FilterChanged();

private:
    void PeriodToggled(bool on);

    QComboBox* m_state;
    QComboBox* m_sender;
    QCheckBox* m_period;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLineEdit* m_search;
};
