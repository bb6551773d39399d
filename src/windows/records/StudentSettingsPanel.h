#pragma once

#include <QObject>
#include <QStringList>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

// "Splošne nastavitve" of the student window: the student's class as a year and a
// division, and who pays for the messages.
class StudentSettingsPanel : public QObject {
    Q_OBJECT
public:
    explicit StudentSettingsPanel(QWidget* window);

    // Rows with the one at chosen chosen (-1 none).
    void ShowYears(const QStringList& years, int chosen);
    void ShowDivisions(const QStringList& divisions, int chosen);
    int ChosenYearPosition() const;
    int ChosenDivisionPosition() const;
    QString YearText() const;

    // 0 checks "Šola", 1 "Družina"; any other value neither.
    void ShowCost(qint32 whoseCost);
    // None while neither is checked.
    std::optional<qint32> Cost() const;

    // Unchecks both payers and empties both lists.
    void Clear();
    void SetFieldsEnabled(bool enabled);

signals:
    void YearChosen();
    void DivisionChosen();
    // A click on a payer or on its label.
    void CostClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UncheckPayers();

    QGroupBox* m_group;
    QLabel* m_yearLabel;
    QComboBox* m_year;
    QLabel* m_divisionLabel;
    QComboBox* m_division;
    QLabel* m_costLabel;
    QRadioButton* m_schoolPays;
    QLabel* m_schoolPaysLabel;
    QRadioButton* m_familyPays;
    QLabel* m_familyPaysLabel;
};
