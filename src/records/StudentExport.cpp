/*
 * Turns stored pupils into rows of text, headings first, and hands them one at a time to a sink.
 * The sink either collects them in a list or writes them to a CSV file, so both results hold the
 * same rows. Everything is read inside one snapshot: the dialing codes first, then the class keys,
 * then the pupils of each class in turn. Numbers are put together from the stored references and
 * the typed subscriber part.
 */
#include "records/StudentExport.h"

#include "compose/SpreadsheetNumber.h"
#include "data/DataModuleUnit.h"
#include "data/DatabaseBackend.h"
#include "data/Query.h"
#include "records/ImportColumns.h"
#include "records/WrittenPhone.h"
#include "text/CsvFileWriter.h"

#include <QHash>
#include <optional>
#include <vector>

namespace {

// Puts country code, area code and subscriber part together: "00386", "41" and "234567" are passed
// on as "00386" and "41 234567". A blank number gives an empty cell. When the area code is
// unknown, belongs to another country than the one stored, or its country has no code, the number
// goes out just as typed, since a prefix would be a guess.
QString WrittenNumber(const QHash<qint32, DialingCode>& codes, qint32 countryId, qint32 areaCodeId,
                      const QString& number)
{
    const QString subscriber = number.trimmed();
    if (subscriber.isEmpty()) return QString();
    const auto code = codes.constFind(areaCodeId);
    if (code == codes.constEnd() || code->countryId != countryId || code->countryCode.isEmpty()) return number;
    return SpreadsheetNumber(code->countryCode, code->areaCode + u' ' + subscriber);
}

// One person's number columns: country, area code and the subscriber part, by
// their places in the result.
struct NumberColumns {
    // Looks up the three places by name once; they hold only for results of the statement that
    // query is running.
    NumberColumns(const Query& query, const QString& countryColumn, const QString& areaColumn,
                  const QString& phoneColumn)
        : country(query.Position(countryColumn)), area(query.Position(areaColumn)), phone(query.Position(phoneColumn))
    {
    }
    int country;
    int area;
    int phone;
};

// The places of a pupil's columns, found once per statement: a large school's
// cells are then read without a look-up of their names.
struct PupilColumns {
    // ClassYear and ClassDivision are aliases set by the statement in ExportStudentRows; the other
    // names are the Student table's own columns. A renamed alias has to change in both places.
    explicit PupilColumns(const Query& query)
        : name(query.Position(QStringLiteral("Name"))), surname(query.Position(QStringLiteral("Surname"))),
          year(query.Position(QStringLiteral("ClassYear"))), division(query.Position(QStringLiteral("ClassDivision"))),
          student(query, QStringLiteral("CountryCode"), QStringLiteral("AreaCode"), QStringLiteral("PhoneNum")),
          sendToStudent(query.Position(QStringLiteral("SendToStudent"))),
          fathersName(query.Position(QStringLiteral("FathersName"))),
          fathersSurname(query.Position(QStringLiteral("FathersSurname"))),
          father(query, QStringLiteral("FathersCountryCode"), QStringLiteral("FathersAreaCode"),
                 QStringLiteral("FathersPhoneNum")),
          sendToFather(query.Position(QStringLiteral("SendToFather"))),
          mothersName(query.Position(QStringLiteral("MothersName"))),
          mothersSurname(query.Position(QStringLiteral("MothersSurname"))),
          mother(query, QStringLiteral("MothersCountryCode"), QStringLiteral("MothersAreaCode"),
                 QStringLiteral("MothersPhoneNum")),
          sendToMother(query.Position(QStringLiteral("SendToMother"))), cost(query.Position(QStringLiteral("WhoseCost")))
    {
    }
    int name, surname, year, division;
    NumberColumns student;
    int sendToStudent, fathersName, fathersSurname;
    NumberColumns father;
    int sendToFather, mothersName, mothersSurname;
    NumberColumns mother;
    int sendToMother, cost;
};

// "Ime Priimek", or the one of them that is there.
QString Person(const Query& query, int name, int surname)
{
    const QString first = query.ReadText(name).trimmed();
    const QString second = query.ReadText(surname).trimmed();
    if (first.isEmpty()) return second;
    if (second.isEmpty()) return first;
    return first + u' ' + second;
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("da") : QStringLiteral("ne");
}

// The stored value may be neither 0 nor 1; such a pupil gets an empty cell rather than a payer
// nobody chose.
QString Cost(const QString& stored)
{
    if (stored == u"0") return QStringLiteral("Šola");
    if (stored == u"1") return QStringLiteral("Družina");
    return QString();
}

QStringList Headings()
{
    QStringList headings;
    // The headings follow the order of ImportFields, while ExportStudentRows lists its cells by
    // hand. The two orders must agree, or values land under the wrong heading.
    for (ImportField field : ImportFields())
        if (field != ImportField::None) headings.append(FieldHeading(field));
    return headings;
}

} // namespace

namespace {

// Ends the read of one state of the tables on every path.
struct SnapshotEnd {
    DatabaseBackend& backend;
    // The export only reads, so rolling back loses nothing.
    ~SnapshotEnd() { backend.Rollback(); }
};

// The classes in the order of the file: by year, division and key.
std::vector<qint32> ExportedClasses(TPodatki& podatki, std::optional<qint32> classId)
{
    Query query(podatki);
    // The key as last sort term gives classes of equal year and division a fixed order. With a
    // classId that no class has, the list is empty and the export consists of the headings alone.
    query.SetSql(QStringLiteral("SELECT ID FROM Class%1 ORDER BY Year, Division, ID")
                     .arg(classId ? QStringLiteral(" WHERE ID = :IDCLASS") : QString()));
    if (classId) query.BindInteger(QStringLiteral("IDCLASS"), *classId);
    query.Open();
    std::vector<qint32> classes;
    for (; !query.AtEnd(); query.Next()) classes.push_back(query.ReadInteger(QStringLiteral("ID")));
    return classes;
}

} // namespace

void ExportStudentRows(TPodatki& podatki, std::optional<qint32> classId, const StudentRowSink& onRow)
{
    QHash<qint32, DialingCode> codes;
    // Class by class, in one state of the tables: a large school is never held whole,
    // and a pupil moved meanwhile is neither lost nor written twice.
    DatabaseBackend& backend = podatki.Backend();
    // Begun before the dialing codes are read, so that codes, classes and pupils all come from the
    // same state.
    backend.BeginSnapshot();
    // Created only after the snapshot has begun: if beginning it throws, there is no rollback.
    const SnapshotEnd end{backend};
    for (const DialingCode& code : ListDialingCodes(podatki)) codes.insert(code.areaCodeId, code);

    onRow(Headings());
    Query query(podatki);
    for (const qint32 exportedClass : ExportedClasses(podatki, classId)) {
        // The join starts from a class that exists, so pupils whose class is gone are not
        // exported.
        query.SetSql(QStringLiteral("SELECT Student.*, Class.Year AS ClassYear, Class.Division AS ClassDivision "
                                    "FROM Student, Class WHERE Student.ClassID = Class.ID AND Class.ID = :IDCLASS "
                                    "ORDER BY Student.Surname, Student.Name, Student.ID"));
        query.BindInteger(QStringLiteral("IDCLASS"), exportedClass);
        // Empty again for each class, because the places belong to one run of the statement. They
        // are found at its first row, and a class without pupils needs none.
        std::optional<PupilColumns> at;
        query.Stream([&] {
            if (!at) at.emplace(query);
            const auto number = [&](const NumberColumns& columns) {
                return WrittenNumber(codes, query.ReadInteger(columns.country), query.ReadInteger(columns.area),
                                     query.ReadText(columns.phone));
            };
            // Twelve cells in the order of the headings. Year "7" and division "a" become "7.a";
            // father and mother each take one cell for the whole name, "Ime Priimek".
            onRow({query.ReadText(at->name).trimmed(), query.ReadText(at->surname).trimmed(),
                   query.ReadText(at->year).trimmed() + QLatin1Char('.') + query.ReadText(at->division).trimmed(),
                   number(at->student), YesNo(query.ReadBool(at->sendToStudent)),
                   Person(query, at->fathersName, at->fathersSurname), number(at->father),
                   YesNo(query.ReadBool(at->sendToFather)), Person(query, at->mothersName, at->mothersSurname),
                   number(at->mother), YesNo(query.ReadBool(at->sendToMother)), Cost(query.ReadText(at->cost))});
        });
    }
}

// Holds every row in memory at once; the overload with a sink does not.
QList<QStringList> ExportStudentRows(TPodatki& podatki, std::optional<qint32> classId)
{
    QList<QStringList> rows;
    ExportStudentRows(podatki, classId, [&rows](const QStringList& row) { rows.append(row); });
    return rows;
}

int ExportStudents(TPodatki& podatki, const QString& path, std::optional<qint32> classId)
{
    CsvFileWriter file(path);
    int written = -1; // the headings are no pupil
    // Headings and three pupils make four calls, which bring the count from -1 to 3.
    ExportStudentRows(podatki, classId, [&](const QStringList& row) {
        file.Write(row);
        ++written;
    });
    // Reached only when every row has been written; an exception from the database or the file
    // skips it.
    file.Commit();
    return written;
}
