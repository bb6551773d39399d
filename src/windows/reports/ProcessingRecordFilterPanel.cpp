/*
 * Collects a period, a user and a name, and emits the same Changed signal whichever of the four
 * fields moves. The owner answers by calling Filter, which reads the fields afresh; no copy of the
 * choice is kept. Reset fills the fields silently, so the owner must read the filter itself
 * afterwards.
 */
#include "windows/reports/ProcessingRecordFilterPanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

ProcessingRecordFilterPanel::ProcessingRecordFilterPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProcessingRecordFilterPanel"));
    m_from = new QDateEdit(this);
    m_from->setObjectName(QStringLiteral("DnevnikOd"));
    m_to = new QDateEdit(this);
    m_to->setObjectName(QStringLiteral("DnevnikDo"));
    for (QDateEdit* day : {m_from, m_to}) {
        day->setCalendarPopup(true);
        day->setDisplayFormat(QStringLiteral("d. M. yyyy"));
        connect(day, &QDateEdit::dateChanged, this, &ProcessingRecordFilterPanel::Changed);
    }
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("DnevnikUporabnik"));
    m_user->setMinimumContentsLength(12);
    connect(m_user, &QComboBox::currentIndexChanged, this, &ProcessingRecordFilterPanel::Changed);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("DnevnikIme"));
    m_name->setPlaceholderText(QStringLiteral("ime učenca ali starša"));
    connect(m_name, &QLineEdit::textChanged, this, &ProcessingRecordFilterPanel::Changed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Od:"), this));
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("do:"), this));
    row->addWidget(m_to);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Uporabnik:"), this));
    row->addWidget(m_user);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Ime:"), this));
    row->addWidget(m_name, 1);
}

void ProcessingRecordFilterPanel::Reset(const QDate& today, const QStringList& users)
{
    // Without the blockers Changed would fire while only some fields are reset, and the owner
    // would list with a half-reset filter. They release at the end of the method.
    const QSignalBlocker fromBlocked(m_from), toBlocked(m_to), userBlocked(m_user), nameBlocked(m_name);
    // From 29 February this goes back to 28 February of the year before.
    m_from->setDate(today.addYears(-1));
    m_to->setDate(today);
    m_user->clear();
    // The first item added to the emptied list becomes current, so a reset selects everybody;
    // Filter relies on this entry being at position 0.
    m_user->addItem(QStringLiteral("Vsi uporabniki"));
    m_user->addItems(users);
    m_name->clear();
}

ProcessingRecordFilter ProcessingRecordFilterPanel::Filter() const
{
    // Position 0, or -1 for no choice, gives a null user, which stands for everybody; position 2
    // gives the second name in users.
    return {m_from->date(), m_to->date(), m_user->currentIndex() > 0 ? m_user->currentText() : QString(),
            m_name->text()};
}
