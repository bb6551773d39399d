#pragma once

#include <QGroupBox>
#include <QStringList>
#include <optional>

class QComboBox;

// The choice of a year and a month for the monthly report.
class PeriodPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PeriodPanel(QWidget* parent);

    void SetYears(const QStringList& years);
    // The year and the month position (0 to 11) when both lists show one of their
    // items; a text typed into either that is no item is no choice.
    std::optional<QString> ChosenYear() const;
    std::optional<int> ChosenMonth() const;

signals:
    // The text or the choice of either list changed.
    void PeriodChanged();

private:
    QComboBox* m_year;
    QComboBox* m_month;
};
