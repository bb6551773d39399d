// The student window's handlers of the class and student lists, the class choice
// and the three buttons that save, delete and cancel.
#include "windows/records/StudentMgmnt.h"

#include "records/ClassChoice.h"
#include "records/ClassRows.h"
#include "windows/records/PersonDataPanel.h"
#include "windows/records/StudentChoicePanel.h"
#include "records/StudentRows.h"
#include "windows/records/StudentSettingsPanel.h"
#include "widgets/MessageBox.h"

#include <QStringList>
#include <exception>

namespace {

// Puts one person's names and phone entry into a panel; ShowStudent calls it for the student and
// both parents, so the three are filled in the same way.
void ShowPerson(PersonDataPanel& panel, const QString& name, const QString& surname, const PhoneEntry& phone)
{
    panel.SetNames(name, surname);
    panel.Phone().SetNumber(phone.number);
    panel.Phone().ShowCodes(phone.countryId, phone.areaCodeId);
    panel.Phone().SetSend(phone.send);
}

// "oče (Janez Čuk)": whose number it is, as the warning names it.
QString Whose(const char* who, const PersonDataPanel& panel)
{
    const QString name = (panel.Name().trimmed() + u' ' + panel.Surname().trimmed()).trimmed();
    const QString person = QString::fromUtf8(who);
    return name.isEmpty() ? person : QStringLiteral("%1 (%2)").arg(person, name);
}

// "oče: Janez Čuk, 041 123456": one person's typed name and number.
QString TypedPerson(const char* who, const PersonDataPanel& panel)
{
    return QStringLiteral("%1: %2 %3, %4")
        .arg(QString::fromUtf8(who), panel.Name(), panel.Surname(), panel.Phone().NumberAsShown());
}

// No message ever goes to a number that is missing or has the wrong form, so its
// send flag is saved off; one of the wrong form is named with the reason. The
// flag is the user's again once the number is mended.
QStringList DropSendWithoutUsableNumber(const char* who, const PersonDataPanel& panel, PhoneEntry& entry)
{
    if (!entry.send) return {};
    const PhoneGroup& phone = panel.Phone();
    const PhoneCheck check = phone.Check();
    if (check.result == PhoneCheckResult::Valid && !phone.NoNumberChosen()) return {};
    entry.send = false;
    if (check.result != PhoneCheckResult::Invalid || phone.NoNumberChosen()) return {};
    return {QStringLiteral("– %1, %2: %3").arg(Whose(who, panel), phone.NumberAsShown(), check.reason)};
}

} // namespace

void TStudentManageForm::OnClassChosen()
{
    // The old rows go first, so that a failed read does not leave students of another class under
    // the newly chosen one.
    m_choice->ShowStudentRows({});
    // The list knows positions only; the id found here is what the later student reads use.
    m_listClassId = ClassIdAt(m_podatki, m_choice->ChosenClassPosition());
    const QStringList rows = ListStudentRows(m_podatki, m_listClassId);
    m_choice->ShowStudentRows(rows);
    // A class with students leaves the fields showing the student shown before.
    if (rows.isEmpty()) ClearFields();
}

void TStudentManageForm::OnStudentChosen()
{
    if (m_choice->FirstRowChosenAndEmpty()) return;
    ShowOrForget([this] { ShowStudent(LoadStudentAt(m_podatki, m_listClassId, m_choice->ChosenStudentPosition())); },
                 [this] { ForgetShownStudent(); });
}

void TStudentManageForm::ForgetShownStudent()
{
    // Neither the student shown before nor a row without its student is left to
    // edit or delete; a click on the row reads it again.
    m_shownStudentId = 0;
    ClearFields();
    m_choice->ChooseStudentRow(-1);
}

void TStudentManageForm::ShowStudent(const LoadedStudent& student)
{
    const QStringList years = ListYears(m_podatki);
    m_settings->ShowYears(years, years.indexOf(student.classYear));
    ShowDivisionsOf(student.classYear, student.record.classId);
    OnDivisionChosen();
    m_settings->ShowCost(student.record.whoseCost.value_or(0));
    m_shownStudentId = student.studentId;
    m_shownVersion = student.rowVersion;
    const StudentRecord& record = student.record;
    ShowPerson(*m_student, record.name, record.surname, record.studentPhone);
    ShowPerson(*m_father, record.fathersName, record.fathersSurname, record.fatherPhone);
    ShowPerson(*m_mother, record.mothersName, record.mothersSurname, record.motherPhone);
}

void TStudentManageForm::ShowDivisionsOf(const QString& year, qint32 classToChoose)
{
    QStringList texts;
    int chosen = -1;
    for (const DivisionRow& row : ListDivisions(m_podatki, year)) {
        // The size before the append is the index this row will get: for class ids 4, 7 and 9 with
        // 7 wanted, the second pass sets chosen to 1. Without a match it stays -1.
        if (row.classId == classToChoose) chosen = int(texts.size());
        texts.append(row.division);
    }
    m_settings->ShowDivisions(texts, chosen);
}

void TStudentManageForm::ShowNewRecord()
{
    m_choice->AppendPlaceholder();
    // Clearing comes before the defaults below, which it would otherwise wipe out.
    ClearFields();
    m_student->Phone().SetSend(false);
    m_father->Phone().SetSend(true);
    m_mother->Phone().SetSend(true);
    m_settings->ShowCost(0);
    ChooseYearOfListClass();
    for (PersonDataPanel* person : {m_student, m_father, m_mother}) person->Phone().ShowDefaultCodes();
}

void TStudentManageForm::ChooseYearOfListClass()
{
    const QStringList years = ListYears(m_podatki);
    // Without a class chosen in the list, the first year is proposed, or none if there are no
    // years.
    int chosen = years.isEmpty() ? -1 : 0;
    if (m_listClassId != 0) {
        const std::optional<QString> year = YearOfClass(m_podatki, m_listClassId);
        // A class whose year cannot be found leaves the year unchosen instead of falling back to
        // the first one.
        chosen = year ? int(years.indexOf(*year)) : -1;
    }
    m_settings->ShowYears(years, chosen);
    // Filling the list from code does not raise YearChosen, so the handler is called directly to
    // fill the divisions.
    OnYearChosen();
}

void TStudentManageForm::OnYearChosen()
{
    const QString year = YearAt(m_podatki, m_settings->ChosenYearPosition());
    QStringList divisions;
    for (const DivisionRow& row : ListDivisions(m_podatki, year)) divisions.append(row.division);
    // The first division is chosen at once; a year without divisions gets -1, which SaveAllowed
    // refuses for a new student.
    m_settings->ShowDivisions(divisions, divisions.isEmpty() ? -1 : 0);
    OnDivisionChosen();
}

void TStudentManageForm::OnDivisionChosen()
{
    // Keeps m_chosenClassId in step with the two lists. Any code that refills them must end up
    // here, or CollectRecord would save the student into the class chosen before.
    m_chosenClassId = DivisionIdAt(m_podatki, m_settings->YearText(), m_settings->ChosenDivisionPosition());
    ApplySaveRule();
}

// Gathers the record from the three person panels and the settings panel, while the class comes
// from m_chosenClassId. The cost may be empty when neither payer is checked.
StudentRecord TStudentManageForm::CollectRecord() const
{
    StudentRecord record;
    record.name = m_student->Name();
    record.surname = m_student->Surname();
    record.studentPhone = m_student->Phone().Entry();
    record.fathersName = m_father->Name();
    record.fathersSurname = m_father->Surname();
    record.fatherPhone = m_father->Phone().Entry();
    record.mothersName = m_mother->Name();
    record.mothersSurname = m_mother->Surname();
    record.motherPhone = m_mother->Phone().Entry();
    record.whoseCost = m_settings->Cost();
    record.classId = m_chosenClassId;
    return record;
}

void TStudentManageForm::SaveRecord()
{
    StudentRecord record = CollectRecord();
    QStringList wrongNumbers = DropSendWithoutUsableNumber("učenec", *m_student, record.studentPhone);
    wrongNumbers += DropSendWithoutUsableNumber("oče", *m_father, record.fatherPhone);
    wrongNumbers += DropSendWithoutUsableNumber("mati", *m_mother, record.motherPhone);
    // A failed save ends here: the window stays in its mode with what was typed.
    if (m_choice->PlaceholderChosen()) SaveStudent(m_podatki, record, std::nullopt);
    else SaveStudent(m_podatki, record, ShownRow{m_shownStudentId, m_shownVersion});
    EnterMode(RecordMode::Browse);
    OnClassChosen();
    ClearFields();
    if (wrongNumbers.isEmpty()) return;
    MessageBox::Warning(this, QStringLiteral("Opozorilo"),
                        QStringLiteral("Učenec je shranjen. Na številko napačne oblike sporočila ne morejo biti "
                                       "poslana, zato je »Pošiljam sporočila« izklopljeno pri:\n%1\n"
                                       "Ko številko popravite, lahko »Pošiljam sporočila« znova vključite.")
                            .arg(wrongNumbers.join(u'\n')));
}

void TStudentManageForm::DeleteRecord()
{
    const int position = m_choice->ChosenStudentPosition();
    std::exception_ptr failure;
    try {
        DeleteStudent(m_podatki, {m_shownStudentId, m_shownVersion});
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!failure) {
        EnterMode(RecordMode::Browse);
        OnClassChosen();
        return;
    }
    // Still editing the student that could not be deleted: its row stays chosen.
    try {
        OnClassChosen();
        m_choice->ChooseStudentRow(position);
    } catch (const std::exception&) {
        // The delete's own error is the one to show.
    }
    std::rethrow_exception(failure);
}

void TStudentManageForm::ShowStoredRecord()
{
    ShowOrForget([this] { ShowStudent(LoadStudent(m_podatki, m_shownStudentId)); }, [this] { ForgetShownStudent(); });
}

void TStudentManageForm::DropNewRecord()
{
    // Reading the class again removes the placeholder row that ShowNewRecord appended.
    OnClassChosen();
    ClearFields();
}

void TStudentManageForm::ReadListAgain(RecordKind gone)
{
    // A class gone means the class list is out of date too.
    if (gone == RecordKind::Class) {
        RefreshData();
        return;
    }
    // Uses the class id already held instead of looking it up by position, and clears the fields
    // even if students remain, because the one shown may be gone.
    m_choice->ShowStudentRows(ListStudentRows(m_podatki, m_listClassId));
    ClearFields();
}

QString TStudentManageForm::TypedText() const
{
    return TypedPerson("učenec", *m_student) + u'\n' + TypedPerson("oče", *m_father) + u'\n'
           + TypedPerson("mati", *m_mother);
}
