#include "records/Promotion.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/DatabaseCopy.h"
#include "data/Query.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Years compare as text; the binary tie-break keeps the descending order the exact
// reverse of the ascending one, so the preview and the promotion pair the same years.
const QString kYearsAscending =
    QStringLiteral("SELECT DISTINCT Year FROM Class ORDER BY Year COLLATE SLOVENIAN, Year");
const QString kYearsDescending =
    QStringLiteral("SELECT DISTINCT Year FROM Class ORDER BY Year COLLATE SLOVENIAN DESC, Year DESC");

QStringList Years(const TPodatki& podatki, const QString& sql)
{
    Query query(podatki);
    query.SetSql(sql);
    query.Open();
    QStringList years;
    for (; !query.AtEnd(); query.Next()) years << query.ReadText(QStringLiteral("Year"));
    return years;
}

struct YearClass {
    qint32 id;
    QString division;
};

std::vector<YearClass> ClassesOfYear(const TPodatki& podatki, const QString& year)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT ID, Year, Division FROM Class WHERE Year=:IZBRLETO ORDER BY Year, "
                                "Division COLLATE SLOVENIAN, ID"));
    query.BindText(QStringLiteral("IZBRLETO"), year);
    query.Open();
    std::vector<YearClass> classes;
    for (; !query.AtEnd(); query.Next())
        classes.push_back({query.ReadInteger(QStringLiteral("ID")), query.ReadText(QStringLiteral("Division"))});
    return classes;
}

int StudentCount(const TPodatki& podatki, qint32 classId)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT COUNT(ID) AS StudCount FROM Student WHERE ClassID = :IDRAZREDA"));
    query.BindInteger(QStringLiteral("IDRAZREDA"), classId);
    query.Open();
    return query.ReadInteger(QStringLiteral("StudCount"));
}

void AddMoveLines(const TPodatki& podatki, const QString& year, const QString& nextYear, QStringList& lines)
{
    for (const YearClass& yearClass : ClassesOfYear(podatki, year))
        lines << QStringLiteral("Razred ") + year + u'.' + yearClass.division + QStringLiteral(" bo prestavljen v ")
                     + nextYear + u'.' + yearClass.division;
}

void AddTopYear(const TPodatki& podatki, const QString& topYear, PromotionPreview& preview)
{
    for (const YearClass& yearClass : ClassesOfYear(podatki, topYear)) {
        preview.lines << QStringLiteral("Razred ") + topYear + u'.' + yearClass.division
                             + QStringLiteral(" bo izbrisan iz baze!");
        ++preview.classCount;
        preview.studentCount += StudentCount(podatki, yearClass.id);
    }
}

void Run(const TPodatki& podatki, const QString& sql, std::initializer_list<std::pair<QString, QString>> texts)
{
    Query query(podatki);
    query.SetSql(sql);
    for (const auto& [name, value] : texts) query.BindText(name, value);
    query.Execute();
}

// Highest year first: each year is emptied before the one below moves into it.
void DeleteTopYearAndMoveUp(const TPodatki& podatki, const QStringList& yearsDescending)
{
    const QString& topYear = yearsDescending.first();
    Run(podatki,
        QStringLiteral("DELETE FROM `Student` WHERE EXISTS(SELECT ID, `Year` FROM Class WHERE Student.ClassID = "
                       "Class.ID and Class.`Year` = :TODELETE)"),
        {{QStringLiteral("TODELETE"), topYear}});
    Run(podatki, QStringLiteral("DELETE FROM `Class` WHERE `Year`=:LETNIK"), {{QStringLiteral("LETNIK"), topYear}});
    for (qsizetype lower = 1; lower < yearsDescending.size(); ++lower)
        Run(podatki, QStringLiteral("UPDATE `Class` SET `Year`=:VISJIL WHERE `Year`=:NIZJIL"),
            {{QStringLiteral("VISJIL"), yearsDescending.at(lower - 1)},
             {QStringLiteral("NIZJIL"), yearsDescending.at(lower)}});
}

} // namespace

PromotionPreview PreviewPromotion(const TPodatki& podatki)
{
    PromotionPreview preview;
    const QStringList years = Years(podatki, kYearsAscending);
    if (years.isEmpty()) return preview;
    for (qsizetype index = 0; index + 1 < years.size(); ++index)
        AddMoveLines(podatki, years.at(index), years.at(index + 1), preview.lines);
    AddTopYear(podatki, years.last(), preview);
    return preview;
}

QString SafetyCopyPath(const QString& databasePath, const QDateTime& now)
{
    const QDir folder = QFileInfo(databasePath).absoluteDir();
    const QString stem = QStringLiteral("vt-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = folder.filePath(stem + QStringLiteral(".mdb"));
    for (int next = 2; QFileInfo::exists(path); ++next)
        path = folder.filePath(stem + u'-' + QString::number(next) + QStringLiteral(".mdb"));
    return path;
}

QString PromoteClasses(const TPodatki& podatki, const QDateTime& now)
{
    const QStringList yearsDescending = Years(podatki, kYearsDescending);
    if (yearsDescending.isEmpty()) return {};
    // The engine copies a file only while this connection is not writing it.
    const QString copyPath = SafetyCopyPath(podatki.DatabasePath(), now);
    CopyDatabase(podatki, copyPath);
    try {
        Transaction transaction(podatki);
        DeleteTopYearAndMoveUp(podatki, yearsDescending);
        transaction.Commit();
    } catch (const DatabaseError&) {
        // Nothing changed, so the copy would only repeat the database.
        QFile::remove(copyPath);
        throw;
    }
    return copyPath;
}
