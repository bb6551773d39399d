/*
 * Shows the details of one class in four text fields with a student count, and hands back what is
 * typed in them. ShowClass fills the box, SetEditable switches the fields on or off, and
 * RequiredFilled tells whether enough is typed. The school's line has its own setter and is left
 * alone when the fields are filled or cleared.
 */
#include "windows/records/ClassDetailsBox.h"

#include "records/ClassRecords.h"
#include "widgets/FormControls.h"
#include "widgets/LabelledFieldColumn.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString kStudentCount = QStringLiteral("Število učencev v izbranem razredu: ");

} // namespace

ClassDetailsBox::ClassDetailsBox(QWidget* parent) : QGroupBox(QStringLiteral("Podrobnosti izbranega razreda"), parent)
{
    setObjectName(QStringLiteral("ClassGroupBox"));
    setGeometry(256, 8, 321, 196);
    m_year = m_column.Add("LetnikLabel", QStringLiteral("Letnik:"), "LetnikEdit");
    m_division = m_column.Add("ParalelkaLabel", QStringLiteral("Paralelka:"), "ParalelkaEdit");
    m_teacher = m_column.Add("RazrednikLabel", QStringLiteral("Razrednik:"), "RazrednikEdit");
    m_deputy = m_column.Add("PomRazLabel", QStringLiteral("Pom. razr.:"), "PomRazEdit");
    // Two wrapped lines fit here: the label ends at 132 + 34 = 166, just above the count at 168.
    m_school = MakeLabel("SchoolLabel", {10, 132, 301, 34}, QString(), this);
    m_school->setWordWrap(true);
    m_school->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_studentCount = MakeLabel("NumStudLabel", {10, 168, 301, 20}, QString(), this);
}

void ClassDetailsBox::ShowClass(const ClassDetails& details)
{
    m_year->setText(details.fields.year);
    m_division->setText(details.fields.division);
    m_teacher->setText(details.fields.teacherName);
    m_deputy->setText(details.fields.substTeacherName);
    m_studentCount->setText(kStudentCount + QString::number(details.studentCount));
}

void ClassDetailsBox::ClearFields()
{
    // The count is emptied along with its caption, so no number stands there without a class.
    for (QLineEdit* field : {m_year, m_division, m_teacher, m_deputy}) field->clear();
    m_studentCount->clear();
}

ClassFields ClassDetailsBox::TypedFields() const
{
    // Matched by position, so the order must stay that of the members of ClassFields. The texts
    // are not trimmed.
    return {m_year->text(), m_division->text(), m_teacher->text(), m_deputy->text()};
}

void ClassDetailsBox::SetEditable(bool editable)
{
    for (QLabel* label : m_column.Labels()) label->setEnabled(editable);
    for (QLineEdit* field : {m_year, m_division, m_teacher, m_deputy}) field->setEnabled(editable);
}

bool ClassDetailsBox::RequiredFilled() const
{
    // Only an empty text counts as missing; a single blank passes as filled.
    return !m_year->text().isEmpty() && !m_division->text().isEmpty() && !m_teacher->text().isEmpty();
}

void ClassDetailsBox::ShowSchool(const QString& addressLine)
{
    m_school->setText(addressLine);
}

void ClassDetailsBox::FocusFirstField()
{
    m_year->setFocus(Qt::OtherFocusReason);
}
