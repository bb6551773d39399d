#include "windows/records/StudentSettingsPanel.h"

#include "widgets/FormControls.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

constexpr qint32 kSchoolPays = 0;
constexpr qint32 kFamilyPays = 1;

void ShowRows(QComboBox* list, const QStringList& rows, int chosen)
{
    list->clear();
    list->addItems(rows);
    list->setCurrentIndex(chosen);
}

} // namespace

StudentSettingsPanel::StudentSettingsPanel(QWidget* window) : QObject(window)
{
    setObjectName(QStringLiteral("StudentSettingsPanel"));
    SettingsGroupBox = Make<QGroupBox>("SettingsGroupBox", {196, 6, 381, 76}, window,
                                       QStringLiteral("Splošne nastavitve"));
    LetnikLabel = MakeLabel("LetnikLabel", {8, 20, 48, 22}, QStringLiteral("Letnik:"), SettingsGroupBox);
    IzberiLetnik = Make<QComboBox>("IzberiLetnik", {58, 20, 70, 22}, SettingsGroupBox);
    ParalelkaLabel = MakeLabel("ParalelkaLabel", {150, 20, 64, 22}, QStringLiteral("Paralelka:"), SettingsGroupBox);
    IzberiParalelko = Make<QComboBox>("IzberiParalelko", {216, 20, 70, 22}, SettingsGroupBox);
    StroskiLabel = MakeLabel("StroskiLabel", {8, 47, 170, 22}, QStringLiteral("Stroške pošiljanja poravna:"), SettingsGroupBox);
    StroskiSola = Make<QRadioButton>("StroskiSola", {180, 47, 18, 22}, SettingsGroupBox);
    SolaLabel = MakeLabel("SolaLabel", {200, 47, 40, 22}, QStringLiteral("Šola"), SettingsGroupBox);
    StroskiDruzina = Make<QRadioButton>("StroskiDruzina", {250, 47, 18, 22}, SettingsGroupBox);
    DruzinaLabel = MakeLabel("DruzinaLabel", {270, 47, 60, 22}, QStringLiteral("Družina"), SettingsGroupBox);

    connect(IzberiLetnik, &QComboBox::activated, this, &StudentSettingsPanel::YearChosen);
    connect(IzberiParalelko, &QComboBox::activated, this, &StudentSettingsPanel::DivisionChosen);
    connect(StroskiSola, &QRadioButton::clicked, this, &StudentSettingsPanel::CostClicked);
    connect(StroskiDruzina, &QRadioButton::clicked, this, &StudentSettingsPanel::CostClicked);
    SolaLabel->installEventFilter(this);
    DruzinaLabel->installEventFilter(this);
}

bool StudentSettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == SolaLabel || watched == DruzinaLabel) && event->type() == QEvent::MouseButtonRelease)
        emit CostClicked();
    return QObject::eventFilter(watched, event);
}

void StudentSettingsPanel::ShowYears(const QStringList& years, int chosen)
{
    ShowRows(IzberiLetnik, years, chosen);
}

void StudentSettingsPanel::ShowDivisions(const QStringList& divisions, int chosen)
{
    ShowRows(IzberiParalelko, divisions, chosen);
}

int StudentSettingsPanel::ChosenYearPosition() const
{
    return IzberiLetnik->currentIndex();
}

int StudentSettingsPanel::ChosenDivisionPosition() const
{
    return IzberiParalelko->currentIndex();
}

QString StudentSettingsPanel::YearText() const
{
    return IzberiLetnik->currentText();
}

void StudentSettingsPanel::ShowCost(qint32 whoseCost)
{
    // Another value shows neither payer, so that a save keeps it rather than
    // taking the payer of the student shown before.
    if (whoseCost == kSchoolPays) StroskiSola->setChecked(true);
    else if (whoseCost == kFamilyPays) StroskiDruzina->setChecked(true);
    else UncheckPayers();
}

std::optional<qint32> StudentSettingsPanel::Cost() const
{
    if (StroskiSola->isChecked()) return kSchoolPays;
    if (StroskiDruzina->isChecked()) return kFamilyPays;
    return std::nullopt;
}

void StudentSettingsPanel::UncheckPayers()
{
    // Radio buttons of one group cannot be unchecked both while they are exclusive.
    for (QRadioButton* payer : {StroskiSola, StroskiDruzina}) {
        payer->setAutoExclusive(false);
        payer->setChecked(false);
        payer->setAutoExclusive(true);
    }
}

void StudentSettingsPanel::Clear()
{
    UncheckPayers();
    IzberiLetnik->clear();
    IzberiParalelko->clear();
}

void StudentSettingsPanel::SetFieldsEnabled(bool enabled)
{
    for (QWidget* field : std::initializer_list<QWidget*>{IzberiLetnik, IzberiParalelko, StroskiSola, StroskiDruzina})
        field->setEnabled(enabled);
}

bool StudentSettingsPanel::FieldsEnabled() const
{
    return StroskiSola->isEnabled();
}
