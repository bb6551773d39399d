/*
 * Sets how many months sent messages are kept and deletes the older ones on request. Showing the
 * window loads the stored setting, Save writes it back, and Purge counts, asks and then deletes.
 * The count and the purge are not handed the spin box's value, so a changed number has to be saved
 * before it can matter to them. The count label is refreshed after each of these steps.
 */
#include "windows/reports/RetentionWindow.h"

#include "reports/Retention.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

RetentionWindow::RetentionWindow(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Hramba podatkov"), QSize(480, 220), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("RetentionForm"));
    auto* box = new QGroupBox(QStringLiteral("Poslana sporočila"), this);
    m_months = new QSpinBox(box);
    m_months->setObjectName(QStringLiteral("HrambaMeseci"));
    // With 1 as the least value, keeping messages for no time at all cannot be chosen here.
    m_months->setRange(1, 600);
    m_months->setSuffix(QStringLiteral(" mesecev"));
    m_save = new QPushButton(QStringLiteral("Shrani"), box);
    m_save->setObjectName(QStringLiteral("HrambaShrani"));
    m_count = new QLabel(box);
    m_count->setObjectName(QStringLiteral("HrambaStevilo"));
    m_count->setWordWrap(true);
    m_purge = new QPushButton(QStringLiteral("Počisti starejša sporočila"), box);
    m_purge->setObjectName(QStringLiteral("HrambaPocisti"));
    auto* months = new QHBoxLayout;
    months->addWidget(m_months);
    months->addWidget(m_save);
    months->addStretch(1);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Hranim jih:"), months);
    form->addRow(m_count);
    form->addRow(m_purge);
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    static_cast<QGridLayout*>(layout())->addWidget(box, 0, 0, 1, 2);
    connect(m_save, &QPushButton::clicked, this, [this] { GuardHandler(this, [this] { Save(); }); });
    connect(m_purge, &QPushButton::clicked, this, [this] { GuardHandler(this, [this] { Purge(); }); });
}

void RetentionWindow::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    GuardHandler(this, [this] {
        // The spin box clamps to its range: a stored 0 would show as 1, while the stored value
        // stays as it is until Save.
        m_months->setValue(KeepMonths(m_podatki));
        ShowCount();
    });
}

void RetentionWindow::ShowCount()
{
    m_count->setText(QStringLiteral("Starejših sporočil: %1")
                         .arg(CountMessagesToPurge(m_podatki, QDateTime::currentDateTime())));
}

void RetentionWindow::Save()
{
    SetKeepMonths(m_podatki, m_months->value());
    // Must follow SetKeepMonths, or the label would still give the count for the previous setting.
    ShowCount();
}

void RetentionWindow::Purge()
{
    // The same moment serves the count and the purge, so messages that pass the age limit while
    // the question is open are not added to those the user agreed to delete.
    const QDateTime now = QDateTime::currentDateTime();
    const int count = CountMessagesToPurge(m_podatki, now);
    if (count == 0) {
        MessageBox::Information(this, QStringLiteral("Hramba podatkov"),
                                QStringLiteral("Starejših sporočil ni."));
        return;
    }
    // The question names the stored months: with 12 saved and 6 entered but not saved, it says 12.
    if (!MessageBox::Question(this, QStringLiteral("Hramba podatkov"),
                              QStringLiteral("Sporočil, starejših od %1 mesecev: %2. Jih izbrišem iz baze?")
                                  .arg(KeepMonths(m_podatki))
                                  .arg(count)))
        return;
    // The closing message gives the number that the purge returned, not the earlier count, which
    // may be out of date by the time the user answers.
    const int purged = PurgeOlderMessages(m_podatki, now);
    ShowCount();
    MessageBox::Information(this, QStringLiteral("Hramba podatkov"),
                            QStringLiteral("Izbrisanih sporočil: %1").arg(purged));
}
