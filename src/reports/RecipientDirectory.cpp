/*
 * Finds out who has which phone number today, and answers in both directions: names for a number,
 * and numbers for a piece of a name. One statement joins pupils, fathers and mothers into a single
 * list of persons. Load takes them all and LoadFor only those with the given numbers; both pass
 * the query to Read, which words each person's shown name and hands it to Add. Add fills the list
 * searched by name and the table looked up by number.
 */
#include "reports/RecipientDirectory.h"

#include "data/Query.h"
#include "data/ReferenceRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

// One person's number as the sending run makes it, from that person's own Country
// and AreaCodeTable rows; the rows that stand for "no number" give none.
QString PersonSelect(int kind, const char* name, const char* surname, const char* country, const char* area,
                     const char* phone, bool onlyNumbers)
{
    // The subscriber part ends the number: comparing it first spares joining everybody.
    const QString subscriber =
        onlyNumbers
            ? QStringLiteral(" AND s.%1 IN (SELECT value FROM json_each(:KONCI))").arg(QString::fromLatin1(phone))
            : QString();
    // The first arg call fills %1 to %5 with column names, and each later call takes the lowest
    // place left, so their order matters. Country code 386, area code 40 and subscriber number
    // 123456 give "+38640123456".
    return QStringLiteral("SELECT '+' || c.CountryCode || a.AreaCode || s.%5 AS Number, %6 AS Kind, "
                          "s.%1 AS PersonName, s.%2 AS PersonSurname, s.Name AS PupilName, s.Surname AS PupilSurname, "
                          "s.ID AS StudentId FROM Student s JOIN Country c ON c.ID = s.%3 "
                          "JOIN AreaCodeTable a ON a.ID = s.%4 WHERE s.%3 <> %7 AND s.%4 <> %8 "
                          "AND c.CountryCode <> '' AND a.AreaCode <> '' AND s.%5 <> ''%9")
        .arg(QString::fromLatin1(name), QString::fromLatin1(surname), QString::fromLatin1(country),
             QString::fromLatin1(area), QString::fromLatin1(phone))
        .arg(kind)
        .arg(kNoNumberCountryId)
        .arg(kNoNumberAreaCodeId)
        .arg(subscriber);
}

// Kind is 0 for the pupil, 1 for the father and 2 for the mother, and Read relies on these
// numbers. The outer condition is the one that decides: the ending compared in PersonSelect also
// lets through the same subscriber number under another area code.
QString PersonsStatement(bool onlyNumbers)
{
    return QStringLiteral("SELECT * FROM (%1 UNION ALL %2 UNION ALL %3) AS Persons%4 ORDER BY StudentId, Kind")
        .arg(PersonSelect(0, "Name", "Surname", "CountryCode", "AreaCode", "PhoneNum", onlyNumbers),
             PersonSelect(1, "FathersName", "FathersSurname", "FathersCountryCode", "FathersAreaCode",
                          "FathersPhoneNum", onlyNumbers),
             PersonSelect(2, "MothersName", "MothersSurname", "MothersCountryCode", "MothersAreaCode",
                          "MothersPhoneNum", onlyNumbers),
             onlyNumbers ? QStringLiteral(" WHERE Number IN (SELECT value FROM json_each(:STEVILKE))") : QString());
}

// One bound parameter carries a list of any length, which json_each unfolds in the statement.
QString JsonList(const QStringList& texts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

QString FullName(const QString& name, const QString& surname)
{
    // The outer trim removes the space left when one half is missing: an empty name with "Kos"
    // gives "Kos", and two empty halves give an empty text.
    return (name.trimmed() + u' ' + surname.trimmed()).trimmed();
}

} // namespace

RecipientDirectory RecipientDirectory::Load(TPodatki& podatki)
{
    Query rows(podatki);
    rows.SetSql(PersonsStatement(false));
    return Read(rows);
}

RecipientDirectory RecipientDirectory::LoadFor(TPodatki& podatki, const QStringList& numbers)
{
    // Without numbers there is nobody to look for, so the database is not asked.
    if (numbers.isEmpty()) return {};
    Query rows(podatki);
    rows.SetSql(PersonsStatement(true));
    // Every ending, since codes and subscriber numbers differ in length.
    QStringList subscribers;
    // "+3864" gives "4", "64", "864" and "3864"; the whole text with its plus is left out, as a
    // subscriber number is at most what follows the plus.
    for (const QString& number : numbers)
        for (int length = 1; length < number.size(); ++length) subscribers.append(number.right(length));
    rows.BindText(QStringLiteral("STEVILKE"), JsonList(numbers));
    rows.BindText(QStringLiteral("KONCI"), JsonList(subscribers));
    return Read(rows);
}

RecipientDirectory RecipientDirectory::Read(Query& rows)
{
    rows.Open();
    RecipientDirectory directory;
    for (; !rows.AtEnd(); rows.Next()) {
        const QString number = rows.ReadText(QStringLiteral("Number"));
        const QString pupil = FullName(rows.ReadText(QStringLiteral("PupilName")),
                                       rows.ReadText(QStringLiteral("PupilSurname")));
        const int kind = rows.ReadInteger(QStringLiteral("Kind"));
        if (kind == 0) {
            // A pupil is shown without a kind and is searched by the own name alone.
            directory.Add({number, pupil, pupil});
            continue;
        }
        const QString kindName = kind == 1 ? QStringLiteral("oče") : QStringLiteral("mati");
        const QString name = FullName(rows.ReadText(QStringLiteral("PersonName")),
                                      rows.ReadText(QStringLiteral("PersonSurname")));
        // A parent without a name is still somebody's parent.
        const QString shown = name.isEmpty() ? QStringLiteral("%1 učenca %2").arg(kindName, pupil)
                                             : QStringLiteral("%1 (%2)").arg(name, kindName);
        // The line break keeps the two names apart in a search: the wanted text has its white
        // space reduced to single spaces, so it cannot match the end of one name together with the
        // start of the other.
        directory.Add({number, shown, name + u'\n' + pupil});
    }
    return directory;
}

void RecipientDirectory::Add(Person person)
{
    // Creates an empty entry for a number met for the first time; later persons with that number
    // are appended to it, separated by commas.
    QString& names = m_namesByNumber[person.number];
    // Brothers and sisters bring their parents more than once.
    if (names.split(QStringLiteral(", ")).contains(person.shownName)) return;
    if (!names.isEmpty()) names += QStringLiteral(", ");
    names += person.shownName;
    m_persons.push_back(std::move(person));
}

QString RecipientDirectory::NamesOf(const QString& number) const
{
    // An unknown number gives an empty text and adds no entry.
    return m_namesByNumber.value(number);
}

QStringList RecipientDirectory::NumbersMatching(const QString& text) const
{
    QStringList numbers;
    const QString wanted = text.simplified();
    // An empty text is contained in every name, so without this a blank search would return all
    // the numbers.
    if (wanted.isEmpty()) return numbers;
    QSet<QString> seen;
    for (const Person& person : m_persons) {
        // Several persons may share a number; it is listed once, at the place of the first one
        // that matches.
        if (!person.searchName.contains(wanted, Qt::CaseInsensitive) || seen.contains(person.number)) continue;
        seen.insert(person.number);
        numbers.append(person.number);
    }
    return numbers;
}
