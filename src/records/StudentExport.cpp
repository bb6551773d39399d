#include "records/StudentExport.h"

#include "compose/SpreadsheetNumber.h"
#include "data/Query.h"
#include "records/ImportColumns.h"
#include "records/WrittenPhone.h"
#include "text/CsvWriter.h"

#include <QHash>

namespace {

QString WrittenNumber(const QHash<qint32, DialingCode>& codes, qint32 countryId, qint32 areaCodeId,
                      const QString& number)
{
    if (number.trimmed().isEmpty()) return QString();
    const auto code = codes.constFind(areaCodeId);
    if (code == codes.constEnd() || code->countryId != countryId || code->countryCode.isEmpty()) return number;
    return SpreadsheetNumber(code->countryCode, code->areaCode + u' ' + number.trimmed());
}

QString Person(const Query& query, const char* name, const char* surname)
{
    return (query.ReadText(QString::fromLatin1(name)).trimmed() + QLatin1Char(' ')
            + query.ReadText(QString::fromLatin1(surname)).trimmed())
        .trimmed();
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("da") : QStringLiteral("ne");
}

QString Cost(const Query& query)
{
    const QString stored = query.ReadText(QStringLiteral("WhoseCost"));
    if (stored == u"0") return QStringLiteral("Šola");
    if (stored == u"1") return QStringLiteral("Družina");
    return QString();
}

QStringList Headings()
{
    QStringList headings;
    for (ImportField field : ImportFields())
        if (field != ImportField::None) headings.append(FieldHeading(field));
    return headings;
}

} // namespace

QList<QStringList> ExportStudentRows(TPodatki& podatki, std::optional<qint32> classId)
{
    QHash<qint32, DialingCode> codes;
    for (const DialingCode& code : ListDialingCodes(podatki)) codes.insert(code.areaCodeId, code);

    Query query(podatki);
    query.SetSql(
        QStringLiteral("SELECT Student.*, Class.Year AS ClassYear, Class.Division AS ClassDivision "
                       "FROM Student, Class WHERE Student.ClassID = Class.ID%1 "
                       "ORDER BY Class.Year, Class.Division, Class.ID, Student.Surname, Student.Name, Student.ID")
            .arg(classId ? QStringLiteral(" AND Class.ID = :IDCLASS") : QString()));
    if (classId) query.BindInteger(QStringLiteral("IDCLASS"), *classId);
    query.Open();

    QList<QStringList> rows{Headings()};
    for (; !query.AtEnd(); query.Next()) {
        const auto number = [&](const char* country, const char* area, const char* phone) {
            return WrittenNumber(codes, query.ReadInteger(QString::fromLatin1(country)),
                                 query.ReadInteger(QString::fromLatin1(area)),
                                 query.ReadText(QString::fromLatin1(phone)));
        };
        rows.append(
            {query.ReadText(QStringLiteral("Name")).trimmed(), query.ReadText(QStringLiteral("Surname")).trimmed(),
             query.ReadText(QStringLiteral("ClassYear")).trimmed() + QLatin1Char('.')
                 + query.ReadText(QStringLiteral("ClassDivision")).trimmed(),
             number("CountryCode", "AreaCode", "PhoneNum"), YesNo(query.ReadBool(QStringLiteral("SendToStudent"))),
             Person(query, "FathersName", "FathersSurname"),
             number("FathersCountryCode", "FathersAreaCode", "FathersPhoneNum"),
             YesNo(query.ReadBool(QStringLiteral("SendToFather"))), Person(query, "MothersName", "MothersSurname"),
             number("MothersCountryCode", "MothersAreaCode", "MothersPhoneNum"),
             YesNo(query.ReadBool(QStringLiteral("SendToMother"))), Cost(query)});
    }
    return rows;
}

int ExportStudents(TPodatki& podatki, const QString& path, std::optional<qint32> classId)
{
    const QList<QStringList> rows = ExportStudentRows(podatki, classId);
    WriteCsvFile(path, rows);
    return int(rows.size() - 1);
}
