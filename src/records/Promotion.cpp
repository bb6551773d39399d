/*
 * Moves the classes of each school year into the next year in the list, and deletes the classes
 * and pupils of the top one. PreviewPromotion tells what would happen, and LastPromotion with
 * RepeatsLastPromotion lets a caller ask before doing it again. PromoteClasses does the work: it
 * copies the database, then in one transaction looks for a promotion done meanwhile, clears the
 * leaving pupils' log if asked, deletes, moves and records. The preview and the work both take
 * their years from SplitYears, so they agree on which years move.
 */
#include "records/Promotion.h"

#include "records/ClassChoice.h"
#include "records/ClassRecords.h"
#include "records/ClassYear.h"
#include "records/RowVersions.h"
#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/DatabaseCopy.h"
#include "data/ProcessingRecord.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <tuple>

namespace {

// Only the year changes and the division stays, so 7.a is announced as moving to 8.a.
void AddMoveLines(TPodatki& podatki, const QString& year, const QString& nextYear, QStringList& lines)
{
    for (const DivisionRow& yearClass : ListDivisions(podatki, year))
        lines << QStringLiteral("Razred ") + year + u'.' + yearClass.division + QStringLiteral(" bo prestavljen v ")
                     + nextYear + u'.' + yearClass.division;
}

void AddTopYear(TPodatki& podatki, const QString& topYear, PromotionPreview& preview)
{
    for (const DivisionRow& yearClass : ListDivisions(podatki, topYear)) {
        preview.lines << QStringLiteral("Razred ") + topYear + u'.' + yearClass.division
                             + QStringLiteral(" bo izbrisan iz baze!");
        // These two counts cover only what will be deleted; classes that move up are not in them.
        ++preview.classCount;
        preview.studentCount += StudentCountOfClass(podatki, yearClass.classId);
    }
}

// A class of another year stays where it is, and the preview says so.
void AddUnmoved(TPodatki& podatki, const QString& year, PromotionPreview& preview)
{
    for (const DivisionRow& yearClass : ListDivisions(podatki, year)) {
        preview.lines << QStringLiteral("Razred %1.%2 ne bo prestavljen: letnik ni od 1 do 9").arg(year,
                                                                                                 yearClass.division);
        ++preview.unmovedCount;
    }
}

// The years the promotion moves, in the database's order; the others apart.
std::pair<QStringList, QStringList> SplitYears(const QStringList& years)
{
    QStringList schoolYears;
    QStringList others;
    for (const QString& year : years) (IsClassYear(year) ? schoolYears : others).append(year);
    return {schoolYears, others};
}

// A name that stands several times in the SQL is given once in texts, as LETNIK is for the log
// queries.
void Run(TPodatki& podatki, const QString& sql, std::initializer_list<std::pair<QString, QString>> texts)
{
    Query query(podatki);
    query.SetSql(sql);
    for (const auto& [name, value] : texts) query.BindText(name, value);
    query.Execute();
}

// The years 1 to 9 that classes have, highest first. The years' order breaks ties
// byte for byte, so its reverse is the exact descending order.
QStringList SchoolYearsDescending(TPodatki& podatki)
{
    QStringList years = SplitYears(ListYears(podatki)).first;
    std::reverse(years.begin(), years.end());
    return years;
}

// Pupils point to their class by ClassID, so they move with it and no Student row is written.
// BindStamp fills the parameters that StampAssignments puts into the SQL, so the two go together.
void MoveYearUp(TPodatki& podatki, const QString& from, const QString& to, const QDateTime& now)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("UPDATE `Class` SET `Year`=:VISJIL, ") + StampAssignments()
                 + QStringLiteral(" WHERE `Year`=:NIZJIL"));
    query.BindText(QStringLiteral("VISJIL"), to);
    query.BindText(QStringLiteral("NIZJIL"), from);
    BindStamp(query, podatki, now);
    query.Execute();
}

// Highest year first: each year is emptied before the one below moves into it.
// Returns how many students left the school.
qint64 DeleteTopYearAndMoveUp(TPodatki& podatki, const QStringList& yearsDescending, const QDateTime& now)
{
    // The list must not be empty; PromoteClasses returns before this call when it is.
    const QString& topYear = yearsDescending.first();
    // Pupils go before their classes, because this statement finds them through the year of the
    // class.
    Run(podatki,
        QStringLiteral("DELETE FROM `Student` WHERE EXISTS(SELECT ID, `Year` FROM Class WHERE Student.ClassID = "
                       "Class.ID and Class.`Year` = :TODELETE)"),
        {{QStringLiteral("TODELETE"), topYear}});
    // Taken before the next statement runs, whose own count of changed rows would replace it.
    const qint64 leaving = podatki.ChangedRows();
    Run(podatki, QStringLiteral("DELETE FROM `Class` WHERE `Year`=:LETNIK"), {{QStringLiteral("LETNIK"), topYear}});
    // With the years 9, 8 and 7, the first pass moves 8 to 9 and the second 7 to 8. The other way
    // round, the pupils of 7 would reach 8 and then be carried on to 9 with the rest.
    for (qsizetype lower = 1; lower < yearsDescending.size(); ++lower)
        MoveYearUp(podatki, yearsDescending.at(lower), yearsDescending.at(lower - 1), now);
    return leaving;
}

// Every person's number as the log keeps it ("+38640123456"), with their pupil.
QString PersonNumbers()
{
    QStringList persons;
    // Country code 386, area code 40 and number 123456 join to "+38640123456". The tests against
    // '' drop nulls as well, which matters to the caller: a single null among the numbers would
    // keep NOT IN from ever being true.
    for (const auto& [country, area, phone] :
         {std::tuple{"CountryCode", "AreaCode", "PhoneNum"},
          std::tuple{"FathersCountryCode", "FathersAreaCode", "FathersPhoneNum"},
          std::tuple{"MothersCountryCode", "MothersAreaCode", "MothersPhoneNum"}})
        persons << QStringLiteral("SELECT s.ID AS StudentId, '+' || c.CountryCode || a.AreaCode || s.%3 AS Number "
                                  "FROM Student s JOIN Country c ON c.ID = s.%1 JOIN AreaCodeTable a ON a.ID = s.%2 "
                                  "WHERE s.%1 <> %4 AND s.%2 <> %5 AND c.CountryCode <> '' AND a.AreaCode <> '' "
                                  "AND s.%3 <> ''")
                       .arg(QLatin1String(country), QLatin1String(area), QLatin1String(phone))
                       .arg(kNoNumberCountryId)
                       .arg(kNoNumberAreaCodeId);
    return persons.join(QStringLiteral(" UNION ALL "));
}

// Deletes the log lines of the top year's pupils, before the pupils themselves;
// returns how many went.
qint64 DeleteLeavingLog(TPodatki& podatki, const QString& topYear)
{
    const QString leaving = QStringLiteral("SELECT s.ID FROM Student s JOIN Class k ON k.ID = s.ClassID WHERE k.Year = :LETNIK");
    // A line goes if one of its recorded recipients is a leaving pupil. A line with no pupil
    // recorded is judged by its number, and goes only if the number belongs to a leaving pupil and
    // to nobody who stays: a father's number shared with a child in a lower year keeps the line.
    const QString lines =
        QStringLiteral("SELECT ID FROM SentSMS WHERE ID IN (SELECT SentID FROM SentRecipient WHERE StudentID IN (%1)) "
                       "OR (ID NOT IN (SELECT SentID FROM SentRecipient WHERE StudentID IS NOT NULL) "
                       "AND RecepientNumber IN (SELECT Number FROM (%2) AS p WHERE StudentId IN (%1)) "
                       "AND RecepientNumber NOT IN (SELECT Number FROM (%2) AS q WHERE StudentId NOT IN (%1)))")
            .arg(leaving, PersonNumbers());
    // TestSMS goes first, because the selection reads SentSMS, which the next statement empties of
    // these very lines.
    Run(podatki, QStringLiteral("DELETE FROM TestSMS WHERE ID IN (%1)").arg(lines), {{QStringLiteral("LETNIK"), topYear}});
    Run(podatki, QStringLiteral("DELETE FROM SentSMS WHERE ID IN (%1)").arg(lines), {{QStringLiteral("LETNIK"), topYear}});
    const qint64 deleted = podatki.ChangedRows();
    // Recipients go last, since both deletions above find their lines through them; by now those
    // without a line are the ones to drop.
    Run(podatki, QStringLiteral("DELETE FROM SentRecipient WHERE SentID NOT IN (SELECT ID FROM SentSMS)"), {});
    return deleted;
}

QString PromotionTime(const QDateTime& doneAt)
{
    return doneAt.toString(QStringLiteral("dd.MM.yyyy"));
}

// Another promotion done since the caller looked, under the lock: nothing is done twice.
void ExpectNoPromotionSince(TPodatki& podatki, qint32 knownLast)
{
    // The caller's knownLast is compared with the newest record, so a promotion stored after the
    // caller looked shows as a different ID. The error thrown then also makes PromoteClasses
    // remove its copy.
    const std::optional<PromotionRecord> last = LastPromotion(podatki);
    if (!last || last->id == knownLast) return;
    throw DatabaseError(
        QStringLiteral("Letno prestavljanje je medtem izvedel %1 (%2), zato ga nisem izvedel še enkrat.")
            .arg(last->doneBy, last->doneAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
}

void RecordPromotion(TPodatki& podatki, const QDateTime& now)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("INSERT INTO Promotion (DoneAt, DoneBy) VALUES (:DONEAT, :DONEBY)"));
    query.BindText(QStringLiteral("DONEAT"), StoredStampTime(now));
    query.BindText(QStringLiteral("DONEBY"), podatki.UserName());
    query.Execute();
}

// A school year is named by the calendar year it starts in, from September: 15 June 2024 gives
// 2023 and 1 September 2024 gives 2024.
int SchoolYearOf(const QDate& date)
{
    return date.month() >= 9 ? date.year() : date.year() - 1;
}

} // namespace

PromotionPreview PreviewPromotion(TPodatki& podatki)
{
    PromotionPreview preview;
    const auto [years, others] = SplitYears(ListYears(podatki));
    // The last year has none above it, so the loop stops one short and AddTopYear takes that year.
    // With a single year the loop does not run at all.
    for (qsizetype index = 0; index + 1 < years.size(); ++index)
        AddMoveLines(podatki, years.at(index), years.at(index + 1), preview.lines);
    if (!years.isEmpty()) AddTopYear(podatki, years.last(), preview);
    for (const QString& year : others) AddUnmoved(podatki, year, preview);
    return preview;
}

// Only the folder of databasePath is used. If vt-20240630-101500.mdb is already there, the name
// gets -2, then -3, until one is free, so an earlier copy is not overwritten.
QString SafetyCopyPath(const QString& databasePath, const QDateTime& now)
{
    const QDir folder = QFileInfo(databasePath).absoluteDir();
    const QString stem = QStringLiteral("vt-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = folder.filePath(stem + QStringLiteral(".mdb"));
    for (int next = 2; QFileInfo::exists(path); ++next)
        path = folder.filePath(stem + u'-' + QString::number(next) + QStringLiteral(".mdb"));
    return path;
}

std::optional<PromotionRecord> LastPromotion(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT ID, DoneAt, DoneBy FROM Promotion ORDER BY ID DESC LIMIT 1"));
    query.Open();
    if (query.AtEnd()) return std::nullopt;
    return PromotionRecord{query.ReadInteger(QStringLiteral("ID")),
                           QDateTime::fromString(query.ReadText(QStringLiteral("DoneAt")), Qt::ISODate),
                           query.ReadText(QStringLiteral("DoneBy"))};
}

bool RepeatsLastPromotion(const PromotionRecord& last, const QDateTime& now)
{
    // A time that cannot be read, or one ahead of now, is asked about too.
    if (!last.doneAt.isValid()) return true;
    const QDate lastDay = last.doneAt.date();
    // The days catch a repeat across the turn of the school year: 30 August and 2 September fall
    // in different ones but are 3 days apart. A last promotion ahead of now gives a negative
    // number, which also passes.
    return SchoolYearOf(lastDay) == SchoolYearOf(now.date()) || lastDay.daysTo(now.date()) <= 60;
}

QString RepeatQuestion(const PromotionRecord& last)
{
    return QStringLiteral("Letno prestavljanje je bilo že izvedeno (%1, %2). Ga res izvedem še enkrat?")
        .arg(PromotionTime(last.doneAt), last.doneBy);
}

// Returns the path of the copy, or an empty text when no class has a year to promote. A
// DatabaseError from inside the transaction is passed on once the copy is removed.
QString PromoteClasses(TPodatki& podatki, const QDateTime& now, qint32 knownLast, LeavingLog leavingLog)
{
    // A class of another year is never taken for the top year, nor moved.
    if (SchoolYearsDescending(podatki).isEmpty()) return {};
    // The engine copies a file only while this connection is not writing it.
    const QString copyPath = SafetyCopyPath(QDir(podatki.LocalFilesFolder()).filePath(QStringLiteral("vt.mdb")), now);
    CopyDatabase(podatki, copyPath);
    try {
        Transaction transaction(podatki,
                                {QStringLiteral("Class"), QStringLiteral("Student"), QStringLiteral("ListBoxFeed")});
        ExpectNoPromotionSince(podatki, knownLast);
        // Read again under the lock: what another wrote before it is promoted too.
        const QStringList yearsDescending = SchoolYearsDescending(podatki);
        // The classes may have gone between the first look and the lock. The transaction then ends
        // without a commit, and the copy is of no use.
        if (yearsDescending.isEmpty()) {
            QFile::remove(copyPath);
            return {};
        }
        const bool clearLeavingLog = leavingLog == LeavingLog::Clear;
        // The log must be cleared while the leaving pupils and their classes still exist, because
        // its lines are found through both.
        const qint64 linesDeleted = clearLeavingLog ? DeleteLeavingLog(podatki, yearsDescending.first()) : 0;
        const qint64 leaving = DeleteTopYearAndMoveUp(podatki, yearsDescending, now);
        // Stored in the same transaction as the moves, so another promotion waiting for the lock
        // finds this record when it checks.
        RecordPromotion(podatki, now);
        WriteProcessingLine(podatki, {ProcessingAction::Promotion, 0, 0, leaving, {},
                                      clearLeavingLog ? QStringLiteral("izbrisanih sporočil %1").arg(linesDeleted)
                                                      : QString()});
        transaction.Commit();
    } catch (const DatabaseError&) {
        // Nothing changed, so the copy would only repeat the database.
        QFile::remove(copyPath);
        throw;
    }
    // After a commit the copy stays in the folder, as the state before the promotion.
    return copyPath;
}
