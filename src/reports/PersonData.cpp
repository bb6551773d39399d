/*
 * Answers two requests about one pupil and the family: a text of what is stored, and its erasure.
 * Both start from LoadPupil, which gathers names and phone numbers in the form the message log
 * uses, since log lines may be tied to the pupil by key or just share a number. ExportPersonData
 * writes the text of PersonDataText to a file and then records the reading. ErasePerson runs in
 * one transaction, whose steps depend on their order, and reports how many log lines were blanked
 * and how many kept.
 */
#include "reports/PersonData.h"

#include "data/DataModuleUnit.h"
#include "data/ErasedMark.h"
#include "data/ProcessingRecord.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"
#include "data/Transaction.h"
#include "reports/RecipientDirectory.h"
#include "reports/SentMessages.h"
#include "text/UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Names the Student columns that hold one family member, so that LoadPupil and LoggedNumber can
// treat the three alike. role is the label printed in the text and is UTF-8; the rest are column
// names.
struct FamilyMember {
    const char* role;
    const char* name;
    const char* surname;
    const char* country;
    const char* area;
    const char* phone;
    const char* send;
};

// The order here is the order of the people in the exported text and of the numbers from
// NumbersOf.
const FamilyMember kFamily[] = {
    {"Učenec", "Name", "Surname", "CountryCode", "AreaCode", "PhoneNum", "SendToStudent"},
    {"Oče", "FathersName", "FathersSurname", "FathersCountryCode", "FathersAreaCode", "FathersPhoneNum", "SendToFather"},
    {"Mati", "MothersName", "MothersSurname", "MothersCountryCode", "MothersAreaCode", "MothersPhoneNum", "SendToMother"},
};

QString Column(const char* name)
{
    return QString::fromLatin1(name);
}

// The number as the sending run writes it in the log; empty where none is stored.
QString LoggedNumber(TPodatki& podatki, const Query& student, const FamilyMember& member)
{
    // Country code 386, area code 41 and phone 123456 give "+38641123456". The result is compared
    // with RecepientNumber as plain text, so a different spelling here would miss the pupil's log
    // lines.
    const qint32 country = student.ReadInteger(Column(member.country));
    const qint32 area = student.ReadInteger(Column(member.area));
    const QString phone = student.ReadText(Column(member.phone));
    if (country == kNoNumberCountryId || area == kNoNumberAreaCodeId || phone.isEmpty()) return {};
    Query codes(podatki);
    codes.SetSql(QStringLiteral("SELECT c.CountryCode AS Drzava, a.AreaCode AS Obmocje FROM Country c, AreaCodeTable a "
                                "WHERE c.ID = :DRZAVA AND a.ID = :OBMOCJE"));
    codes.BindInteger(QStringLiteral("DRZAVA"), country);
    codes.BindInteger(QStringLiteral("OBMOCJE"), area);
    codes.Open();
    // The statement pairs the two tables by key alone, so it yields no row when either key is
    // missing, and the number counts as not stored.
    if (codes.AtEnd()) return {};
    return u'+' + codes.ReadText(QStringLiteral("Drzava")) + codes.ReadText(QStringLiteral("Obmocje")) + phone;
}

struct Person {
    QString role;
    QString name;
    QString number;
    bool send = false;
};

struct Pupil {
    QString className;
    std::vector<Person> family;
};

Pupil LoadPupil(TPodatki& podatki, qint32 studentId)
{
    Query student(podatki);
    // The left join still loads a pupil whose ClassID names no class. The aliases keep the class
    // columns apart from those of Student.
    student.SetSql(QStringLiteral("SELECT s.*, c.Year AS Letnik, c.Division AS Oddelek FROM Student s "
                                  "LEFT JOIN Class c ON c.ID = s.ClassID WHERE s.ID = :ID"));
    student.BindInteger(QStringLiteral("ID"), studentId);
    student.Open();
    if (student.AtEnd()) throw UserError(QStringLiteral("Učenca s ključem %1 ni v bazi podatkov.").arg(studentId));
    Pupil pupil;
    pupil.className = student.ReadText(QStringLiteral("Letnik")).trimmed() + u'.'
                      + student.ReadText(QStringLiteral("Oddelek")).trimmed();
    // The outer trim removes the blank that is left over when the name or the surname is empty.
    for (const FamilyMember& member : kFamily)
        pupil.family.push_back({QString::fromUtf8(member.role),
                                (student.ReadText(Column(member.name)).trimmed() + u' '
                                 + student.ReadText(Column(member.surname)).trimmed())
                                    .trimmed(),
                                LoggedNumber(podatki, student, member), student.ReadBool(Column(member.send))});
    return pupil;
}

// Packs a list into one text parameter, which json_each in kPupilsLines unpacks again, so the
// statement stays the same for any count of numbers. An empty list becomes [] and matches nothing.
QString JsonTexts(const QStringList& texts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

// A number shared by family members is listed once. ErasePerson adds up log lines per number, so a
// repeated number with 3 kept lines would be reported as 6.
QStringList NumbersOf(const Pupil& pupil)
{
    QStringList numbers;
    for (const Person& person : pupil.family)
        if (!person.number.isEmpty() && !numbers.contains(person.number)) numbers << person.number;
    return numbers;
}

// Lines tied to the pupil, and those known only by one of the family's numbers.
const char* kPupilsLines = "SELECT s.ID, s.WhenSent, s.State, s.RecepientNumber, s.SMSText FROM SentSMS s "
                           "LEFT JOIN SentRecipient r ON r.SentID = s.ID "
                           "WHERE r.StudentID = :UCENEC OR (r.StudentID IS NULL AND s.RecepientNumber IN "
                           "(SELECT value FROM json_each(:STEVILKE))) ORDER BY s.WhenSent, s.ID";

void AppendLog(TPodatki& podatki, qint32 studentId, const QStringList& numbers, QStringList& lines)
{
    Query log(podatki);
    log.SetSql(QString::fromLatin1(kPupilsLines));
    log.BindInteger(QStringLiteral("UCENEC"), studentId);
    log.BindText(QStringLiteral("STEVILKE"), JsonTexts(numbers));
    log.Open();
    lines << QString() << QStringLiteral("Poslana sporočila (%1):").arg(log.RowCount());
    // The label from StateLabel loses its last two characters, so it has to end in two that are
    // not wanted here. The four values go into one arg call, which keeps a "%1" inside a message
    // text from being taken as a place to fill.
    for (; !log.AtEnd(); log.Next())
        lines << QStringLiteral("%1; %2; %3; %4")
                     .arg(log.ReadText(QStringLiteral("WhenSent")), StateLabel(log.ReadInteger(QStringLiteral("State"))).chopped(2),
                          log.ReadText(QStringLiteral("RecepientNumber")), log.ReadText(QStringLiteral("SMSText")));
}

void AppendRecord(TPodatki& podatki, qint32 studentId, QStringList& lines)
{
    Query record(podatki);
    record.SetSql(QStringLiteral("SELECT DoneAt, DoneBy, Action FROM ProcessingRecord WHERE StudentID = :UCENEC "
                                 "ORDER BY DoneAt, ID"));
    record.BindInteger(QStringLiteral("UCENEC"), studentId);
    record.Open();
    lines << QString() << QStringLiteral("Dnevnik obdelave (%1):").arg(record.RowCount());
    for (; !record.AtEnd(); record.Next())
        lines << QStringLiteral("%1; %2; %3")
                     .arg(record.ReadText(QStringLiteral("DoneAt")), record.ReadText(QStringLiteral("DoneBy")),
                          ProcessingActionName(ProcessingAction(record.ReadInteger(QStringLiteral("Action")))));
}

// Runs one of the two blanking updates. A studentId of 0 or an empty number means that the
// statement lacks that parameter, so it is not bound; sql and the arguments have to agree on this.
void Blank(TPodatki& podatki, const QString& sql, qint32 studentId, const QString& number)
{
    Query query(podatki);
    query.SetSql(sql);
    query.BindText(QStringLiteral("IZBRISANO"), QLatin1String(kErasedMark));
    if (studentId) query.BindInteger(QStringLiteral("UCENEC"), studentId);
    if (!number.isEmpty()) query.BindText(QStringLiteral("STEVILKA"), number);
    query.Execute();
}

// Counts the log lines with this number that no pupil is tied to. The condition has to stay the
// same as in the blanking update by number in ErasePerson, or the reported count would differ from
// the lines changed.
int CountUntied(TPodatki& podatki, const QString& number)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT COUNT(*) AS Koliko FROM SentSMS WHERE RecepientNumber = :STEVILKA AND ID NOT IN "
                                "(SELECT SentID FROM SentRecipient WHERE StudentID IS NOT NULL)"));
    query.BindText(QStringLiteral("STEVILKA"), number);
    query.Open();
    return query.ReadInteger(QStringLiteral("Koliko"));
}

} // namespace

QString ErasureResult::Text() const
{
    QString text = QStringLiteral("Izbrisanih vrstic dnevnika: %1.").arg(blanked);
    if (left > 0) text += QStringLiteral(" Ohranjenih: %1, ker to številko ima še kdo drug.").arg(left);
    return text;
}

QString PersonDataText(TPodatki& podatki, qint32 studentId)
{
    const Pupil pupil = LoadPupil(podatki, studentId);
    QStringList lines{QStringLiteral("Podatki o osebi (učenec s ključem %1), razred %2").arg(studentId).arg(pupil.className)};
    for (const Person& person : pupil.family)
        lines << QStringLiteral("%1: %2; telefon: %3; pošiljam: %4")
                     .arg(person.role, person.name, person.number,
                          person.send ? QStringLiteral("da") : QStringLiteral("ne"));
    AppendLog(podatki, studentId, NumbersOf(pupil), lines);
    AppendRecord(podatki, studentId, lines);
    return lines.join(u'\n') + u'\n';
}

bool ExportPersonData(TPodatki& podatki, qint32 studentId, const QString& path)
{
    // The text is finished before the file is opened, so an unknown pupil raises its error without
    // emptying a file that was there.
    const QByteArray text = PersonDataText(podatki, studentId).toUtf8();
    QFile file(path);
    // Only a file of its own: a device or a link is never made owner-only in its place.
    if (const QFileInfo info(path); info.exists() && (!info.isFile() || info.isSymLink()))
        throw UserError(QStringLiteral("%1 ni navadna datoteka, zato vanjo ne pišem.").arg(path));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Made owner-only from the start; a file that was there is made so first.
    if (file.exists() && !file.setPermissions(ownerOnly))
        throw UserError(QStringLiteral("Datoteke %1 ni mogoče zapisati: %2").arg(path, file.errorString()));
    // The permissions given to open apply to a file it creates, which is why an existing one is
    // changed above. QFile buffers its writes, so a full disk may first show at the flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) || file.write(text) != text.size()
        || !file.flush())
        throw UserError(QStringLiteral("Datoteke %1 ni mogoče zapisati: %2").arg(path, file.errorString()));
    file.close();
    // The reading is recorded once the file is written, so a failed export leaves no such line.
    return RecordReading(podatki, {ProcessingAction::PersonExported, studentId, 0, 1, {}, {}});
}

ErasureResult ErasePerson(TPodatki& podatki, qint32 studentId)
{
    Transaction transaction(podatki);
    // Loaded before anything is deleted, because the family's numbers are needed below when the
    // Student row is gone.
    const Pupil pupil = LoadPupil(podatki, studentId);
    ErasureResult result;
    Query tied(podatki);
    tied.SetSql(QStringLiteral("SELECT COUNT(*) AS Koliko FROM SentRecipient WHERE StudentID = :UCENEC"));
    tied.BindInteger(QStringLiteral("UCENEC"), studentId);
    tied.Open();
    // The tied lines are counted and blanked while SentRecipient still has the pupil's key; the
    // next update clears it, and they could no longer be found by it. Their number is then the
    // erased mark, so the search by number below does not count them again.
    result.blanked = tied.ReadInteger(QStringLiteral("Koliko"));
    Blank(podatki,
          QStringLiteral("UPDATE SentSMS SET RecepientNumber = :IZBRISANO, SMSText = :IZBRISANO WHERE ID IN "
                         "(SELECT SentID FROM SentRecipient WHERE StudentID = :UCENEC)"),
          studentId, {});
    Query remove(podatki);
    // Who the line went to is cleared; who sent it stays, as the record's lines do.
    remove.SetSql(QStringLiteral("UPDATE SentRecipient SET StudentID = NULL, RecipientName = NULL, ChildName = NULL "
                                 "WHERE StudentID = :UCENEC"));
    remove.BindInteger(QStringLiteral("UCENEC"), studentId);
    remove.Execute();
    remove.SetSql(QStringLiteral("DELETE FROM Student WHERE ID = :UCENEC"));
    remove.BindInteger(QStringLiteral("UCENEC"), studentId);
    remove.Execute();
    remove.SetSql(QStringLiteral("DELETE FROM ListBoxFeed WHERE StudentID = :UCENEC"));
    remove.BindInteger(QStringLiteral("UCENEC"), studentId);
    remove.Execute();
    // With the pupil gone, whoever still has a number is somebody else.
    const QStringList numbers = NumbersOf(pupil);
    // Has to be loaded after the Student row is deleted, otherwise the pupil's own family would be
    // found as holders of the numbers and their lines would be kept.
    const RecipientDirectory others = RecipientDirectory::LoadFor(podatki, numbers);
    for (const QString& number : numbers) {
        // Takes in lines with no pupil tied to them. With 4 tied lines, 2 untied ones for a number
        // nobody else has and 3 for a number a sibling still has, the result is 6 blanked and 3
        // left. Lines tied to another pupil are neither counted nor changed.
        const int untied = CountUntied(podatki, number);
        if (!others.NamesOf(number).isEmpty()) {
            result.left += untied;
            continue;
        }
        Blank(podatki,
              QStringLiteral("UPDATE SentSMS SET RecepientNumber = :IZBRISANO, SMSText = :IZBRISANO WHERE "
                             "RecepientNumber = :STEVILKA AND ID NOT IN "
                             "(SELECT SentID FROM SentRecipient WHERE StudentID IS NOT NULL)"),
              0, number);
        result.blanked += untied;
    }
    // Written last, when both counts are final. The record keeps the pupil's key and the counts,
    // but no name or number.
    WriteProcessingLine(podatki, {ProcessingAction::PersonErased, studentId, 0, result.blanked, {},
                                  QStringLiteral("ohranjenih %1").arg(result.left)});
    transaction.Commit();
    return result;
}
