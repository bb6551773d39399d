/*
 * Lets the user pick a report's year and month from two lists. The months are filled in once at
 * construction and the years arrive through SetYears; after either filling nothing is chosen.
 * Changes in both lists come out as one signal without values, so a listener asks ChosenYear and
 * ChosenMonth for the state.
 */
#include "windows/reports/PeriodPanel.h"

#include "reports/MonthlyReport.h"
#include "widgets/MakeControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// A negative position becomes an empty optional, so that position 0, the first item, still counts
// as a choice.
std::optional<int> ChosenItem(const QComboBox* list)
{
    const int item = ChosenPosition(list);
    if (item < 0) return std::nullopt;
    return item;
}

} // namespace

PeriodPanel::PeriodPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Izbira leta in meseca"), parent),
      m_year(MakePromptedComboBox("LetoGB", {}, QStringLiteral("Izberite leto:"), this)),
      m_month(MakePromptedComboBox("MesecGB", {}, QStringLiteral("Izberite mesec"), this))
{
    setObjectName(QStringLiteral("TemplateGB"));
    m_month->addItems(ReportMonths());
    m_month->setCurrentIndex(-1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Make<QLabel>("LetoLabel", {}, this, QStringLiteral("Leto:")), 0, 0);
    layout->addWidget(m_year, 0, 1);
    layout->addWidget(Make<QLabel>("MesecLabel", {}, this, QStringLiteral("Mesec:")), 0, 2);
    layout->addWidget(m_month, 0, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    // Typing can change the text without the index, and the index can change while the text stays
    // the same. Both are watched, so one pick may emit PeriodChanged twice.
    for (QComboBox* list : {m_year, m_month}) {
        connect(list, &QComboBox::currentTextChanged, this, &PeriodPanel::PeriodChanged);
        connect(list, &QComboBox::currentIndexChanged, this, &PeriodPanel::PeriodChanged);
    }
}

void PeriodPanel::SetYears(const QStringList& years)
{
    m_year->clear();
    m_year->addItems(years);
    m_year->setCurrentIndex(-1);
}

std::optional<QString> PeriodPanel::ChosenYear() const
{
    const std::optional<int> item = ChosenItem(m_year);
    if (!item) return std::nullopt;
    return m_year->itemText(*item);
}

std::optional<int> PeriodPanel::ChosenMonth() const
{
    return ChosenItem(m_month);
}
