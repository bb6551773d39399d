#include "reports/RecipientDirectory.h"

#include "compose/PhoneNumberCheck.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"

#include <QSet>

namespace {

// Each person's codes come from their own Country and AreaCodeTable rows.
const QString kPersonsStatement = QStringLiteral(
    "SELECT Student.Name AS StudentName, Student.Surname AS StudentSurname, "
    "Student.CountryCode AS StudentCountryId, Student.AreaCode AS StudentAreaId, Student.PhoneNum AS StudentPhone, "
    "c0.CountryCode AS StudentCountry, a0.AreaCode AS StudentArea, "
    "Student.FathersName AS FatherName, Student.FathersSurname AS FatherSurname, "
    "Student.FathersCountryCode AS FatherCountryId, Student.FathersAreaCode AS FatherAreaId, "
    "Student.FathersPhoneNum AS FatherPhone, c1.CountryCode AS FatherCountry, a1.AreaCode AS FatherArea, "
    "Student.MothersName AS MotherName, Student.MothersSurname AS MotherSurname, "
    "Student.MothersCountryCode AS MotherCountryId, Student.MothersAreaCode AS MotherAreaId, "
    "Student.MothersPhoneNum AS MotherPhone, c2.CountryCode AS MotherCountry, a2.AreaCode AS MotherArea "
    "FROM Student "
    "LEFT JOIN Country c0 ON c0.ID = Student.CountryCode LEFT JOIN AreaCodeTable a0 ON a0.ID = Student.AreaCode "
    "LEFT JOIN Country c1 ON c1.ID = Student.FathersCountryCode "
    "LEFT JOIN AreaCodeTable a1 ON a1.ID = Student.FathersAreaCode "
    "LEFT JOIN Country c2 ON c2.ID = Student.MothersCountryCode "
    "LEFT JOIN AreaCodeTable a2 ON a2.ID = Student.MothersAreaCode "
    "ORDER BY Student.Surname COLLATE SLOVENIAN, Student.Name COLLATE SLOVENIAN, Student.ID");

struct PersonColumns {
    const char* prefix; // "Student", "Father", "Mother"
    const char* kind;   // as the line names it
};

const PersonColumns kStudent{"Student", nullptr};
const PersonColumns kFather{"Father", "oče"};
const PersonColumns kMother{"Mother", "mati"};

QString Column(const PersonColumns& person, const char* what)
{
    return QString::fromLatin1(person.prefix) + QString::fromLatin1(what);
}

QString FullName(const QString& name, const QString& surname)
{
    return (name.trimmed() + u' ' + surname.trimmed()).trimmed();
}

// The number the sending run would have sent to, or nothing when this person has none.
QString NumberOf(const Query& row, const PersonColumns& person)
{
    if (row.ReadInteger(Column(person, "CountryId")) == kNoNumberCountryId) return {};
    if (row.ReadInteger(Column(person, "AreaId")) == kNoNumberAreaCodeId) return {};
    const QString country = row.ReadText(Column(person, "Country"));
    const QString area = row.ReadText(Column(person, "Area"));
    const QString phone = row.ReadText(Column(person, "Phone"));
    if (country.isEmpty() || area.isEmpty() || phone.isEmpty()) return {};
    return RecipientNumber(country, area, phone);
}

} // namespace

RecipientDirectory RecipientDirectory::Load(const TPodatki& podatki)
{
    Query rows(podatki);
    rows.SetSql(kPersonsStatement);
    rows.Open();
    RecipientDirectory directory;
    for (; !rows.AtEnd(); rows.Next()) {
        const QString pupil =
            FullName(rows.ReadText(QStringLiteral("StudentName")), rows.ReadText(QStringLiteral("StudentSurname")));
        for (const PersonColumns* person : {&kStudent, &kFather, &kMother}) {
            const QString number = NumberOf(rows, *person);
            if (number.isEmpty()) continue;
            if (!person->kind) {
                directory.Add({number, pupil, pupil});
                continue;
            }
            const QString kind = QString::fromUtf8(person->kind);
            const QString name = FullName(rows.ReadText(Column(*person, "Name")), rows.ReadText(Column(*person, "Surname")));
            // A parent without a name is still somebody's parent.
            const QString shown = name.isEmpty() ? QStringLiteral("%1 učenca %2").arg(kind, pupil)
                                                 : QStringLiteral("%1 (%2)").arg(name, kind);
            directory.Add({number, shown, name + u'\n' + pupil});
        }
    }
    return directory;
}

void RecipientDirectory::Add(Person person)
{
    QString& names = m_namesByNumber[person.number];
    // Brothers and sisters bring their parents more than once.
    if (names.split(QStringLiteral(", ")).contains(person.shownName)) return;
    if (!names.isEmpty()) names += QStringLiteral(", ");
    names += person.shownName;
    m_persons.push_back(std::move(person));
}

QString RecipientDirectory::NamesOf(const QString& number) const
{
    return m_namesByNumber.value(number);
}

QStringList RecipientDirectory::NumbersMatching(const QString& text) const
{
    QStringList numbers;
    const QString wanted = text.simplified();
    if (wanted.isEmpty()) return numbers;
    QSet<QString> seen;
    for (const Person& person : m_persons) {
        if (!person.searchName.contains(wanted, Qt::CaseInsensitive) || seen.contains(person.number)) continue;
        seen.insert(person.number);
        numbers.append(person.number);
    }
    return numbers;
}
