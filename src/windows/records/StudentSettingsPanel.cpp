/*
 * Shows a student's year, division and payer, and gives the choices back as positions, text and an
 * optional number. The panel reads no data itself: its owner fills the lists and resolves
 * positions to ids. Its signals come from user actions alone, so an owner that changes the lists
 * or the payer from code has to run its own follow-up steps. The widgets are children of the
 * window, and this object just manages them.
 */
#include "windows/records/StudentSettingsPanel.h"

#include "widgets/FormControls.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// The two payer numbers as they stand in the student record; ShowCost and Cost must agree on them.
constexpr qint32 kSchoolPays = 0;
constexpr qint32 kFamilyPays = 1;

void ShowRows(QComboBox* list, const QStringList& rows, int chosen)
{
    list->clear();
    list->addItems(rows);
    // Must come last: adding rows to an empty combo box chooses the first one by itself, and -1
    // here takes that choice back.
    list->setCurrentIndex(chosen);
}

} // namespace

StudentSettingsPanel::StudentSettingsPanel(QWidget* window) : QObject(window)
{
    setObjectName(QStringLiteral("StudentSettingsPanel"));
    m_group = Make<QGroupBox>("SettingsGroupBox", {196, 6, 381, 76}, window, QStringLiteral("Splošne nastavitve"));
    m_yearLabel = MakeLabel("LetnikLabel", {8, 20, 48, 22}, QStringLiteral("Letnik:"), m_group);
    m_year = Make<QComboBox>("IzberiLetnik", {58, 20, 70, 22}, m_group);
    m_divisionLabel = MakeLabel("ParalelkaLabel", {150, 20, 64, 22}, QStringLiteral("Paralelka:"), m_group);
    m_division = Make<QComboBox>("IzberiParalelko", {216, 20, 70, 22}, m_group);
    m_costLabel = MakeLabel("StroskiLabel", {8, 47, 170, 22}, QStringLiteral("Stroške pošiljanja poravna:"), m_group);
    m_schoolPays = Make<QRadioButton>("StroskiSola", {180, 47, 18, 22}, m_group);
    m_schoolPaysLabel = MakeLabel("SolaLabel", {200, 47, 40, 22}, QStringLiteral("Šola"), m_group);
    m_familyPays = Make<QRadioButton>("StroskiDruzina", {250, 47, 18, 22}, m_group);
    m_familyPaysLabel = MakeLabel("DruzinaLabel", {270, 47, 60, 22}, QStringLiteral("Družina"), m_group);

    // activated is raised by the user's choice and not by setCurrentIndex, so ShowYears and
    // ShowDivisions cannot set off the handlers while the lists are being filled.
    connect(m_year, &QComboBox::activated, this, &StudentSettingsPanel::YearChosen);
    connect(m_division, &QComboBox::activated, this, &StudentSettingsPanel::DivisionChosen);
    // clicked, unlike toggled, stays silent when ShowCost or UncheckPayers sets the buttons from
    // code.
    connect(m_schoolPays, &QRadioButton::clicked, this, &StudentSettingsPanel::CostClicked);
    connect(m_familyPays, &QRadioButton::clicked, this, &StudentSettingsPanel::CostClicked);
    // A plain label has no click signal, so releases of the mouse are caught by eventFilter.
    m_schoolPaysLabel->installEventFilter(this);
    m_familyPaysLabel->installEventFilter(this);
}

bool StudentSettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_schoolPaysLabel || watched == m_familyPaysLabel) && event->type() == QEvent::MouseButtonRelease)
        emit CostClicked();
    // The event is passed on after the signal, so the label still gets its normal handling.
    return QObject::eventFilter(watched, event);
}

void StudentSettingsPanel::ShowYears(const QStringList& years, int chosen)
{
    ShowRows(m_year, years, chosen);
}

void StudentSettingsPanel::ShowDivisions(const QStringList& divisions, int chosen)
{
    ShowRows(m_division, divisions, chosen);
}

int StudentSettingsPanel::ChosenYearPosition() const
{
    return m_year->currentIndex();
}

// -1 while the list is empty or nothing is chosen; the save rule relies on this.
int StudentSettingsPanel::ChosenDivisionPosition() const
{
    return m_division->currentIndex();
}

QString StudentSettingsPanel::YearText() const
{
    return m_year->currentText();
}

void StudentSettingsPanel::ShowCost(qint32 whoseCost)
{
    // Another value shows neither payer, so that a save keeps it rather than
    // taking the payer of the student shown before.
    if (whoseCost == kSchoolPays) m_schoolPays->setChecked(true);
    else if (whoseCost == kFamilyPays) m_familyPays->setChecked(true);
    else UncheckPayers();
}

// No value is a real answer here: it is what remains after ShowCost met an unknown number or after
// Clear.
std::optional<qint32> StudentSettingsPanel::Cost() const
{
    if (m_schoolPays->isChecked()) return kSchoolPays;
    if (m_familyPays->isChecked()) return kFamilyPays;
    return std::nullopt;
}

void StudentSettingsPanel::UncheckPayers()
{
    // Radio buttons of one group cannot be unchecked both while they are exclusive.
    for (QRadioButton* payer : {m_schoolPays, m_familyPays}) {
        // Exclusiveness is lifted for one button at a time and put back at once, so that the
        // user's next click again leaves just one payer checked.
        payer->setAutoExclusive(false);
        payer->setChecked(false);
        payer->setAutoExclusive(true);
    }
}

void StudentSettingsPanel::Clear()
{
    UncheckPayers();
    // An emptied combo box has position -1 and an empty text, so a cleared panel counts as having
    // no year and no division.
    m_year->clear();
    m_division->clear();
}

void StudentSettingsPanel::SetFieldsEnabled(bool enabled)
{
    // The list's type is spelled out because combo boxes and radio buttons have different pointer
    // types, from which none could be deduced.
    for (QWidget* field : std::initializer_list<QWidget*>{m_year, m_division, m_schoolPays, m_familyPays})
        field->setEnabled(enabled);
}
