#include "windows/records/SchoolDetailsBox.h"

#include "records/SchoolRecord.h"
#include "widgets/FormControls.h"
#include "widgets/LabelledFieldColumn.h"

#include <QLabel>
#include <QLineEdit>

SchoolDetailsBox::SchoolDetailsBox(QWidget* parent) : QGroupBox(QStringLiteral("Podrobnosti o šoli"), parent)
{
    setObjectName(QStringLiteral("SchoolGroupBox"));
    setGeometry(8, 8, 280, 229);
    m_name = m_column.Add("ImeSoleLabel", QStringLiteral("Ime šole:"), "ImeSoleEdit");
    m_street = m_column.Add("UlicaLabel", QStringLiteral("Ulica:"), "UlicaSoleEdit");
    m_houseNumber = m_column.Add("HisnaStLabel", QStringLiteral("Hišna št.:"), "HisnaStEdit");
    m_zipCode = m_column.Add("PostnaStLabel", QStringLiteral("Poštna št.:"), "PostnaStEdit");
    m_city = m_column.Add("PomRazLabel", QStringLiteral("Kraj:"), "KrajSoleEdit");
    const int countsTop = m_column.NextRowTop() + 4;
    m_classCount = MakeLabel("RazredivsoliLabel", {10, countsTop, 260, 20}, QStringLiteral("Število razredov v šoli:"),
                             this);
    m_studentCount = MakeLabel("UcencivsoliLabel", {10, countsTop + 22, 260, 20},
                               QStringLiteral("Število učencev v šoli:"), this);
}

void SchoolDetailsBox::ShowOverview(const SchoolOverview& overview)
{
    m_name->setText(overview.details.schName);
    m_street->setText(overview.details.street);
    m_houseNumber->setText(overview.details.houseNum);
    m_zipCode->setText(overview.details.zipCode);
    m_city->setText(overview.details.city);
    m_classCount->setText(QStringLiteral("Število razredov v šoli: ") + QString::number(overview.classCount));
    m_studentCount->setText(QStringLiteral("Število učencev v šoli: ") + QString::number(overview.studentCount));
}

SchoolDetails SchoolDetailsBox::TypedDetails() const
{
    return {m_name->text(), m_street->text(), m_houseNumber->text(), m_zipCode->text(), m_city->text()};
}

void SchoolDetailsBox::SetEditable(bool editable)
{
    for (QLineEdit* field : {m_name, m_street, m_houseNumber, m_zipCode, m_city}) field->setEnabled(editable);
}

bool SchoolDetailsBox::AllFilled() const
{
    for (const QLineEdit* field : {m_name, m_street, m_houseNumber, m_zipCode, m_city})
        if (field->text().isEmpty()) return false;
    return true;
}

void SchoolDetailsBox::FocusFirstField()
{
    m_name->setFocus(Qt::OtherFocusReason);
}
