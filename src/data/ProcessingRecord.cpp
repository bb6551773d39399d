/*
 * Writes and words the record of processing, one row of ProcessingRecord for each action.
 * WriteProcessingLine does the insert and lets a failure through, for changes that should not
 * stand without their line; RecordReading wraps it and turns a DatabaseError into false.
 * ClassesOfStudents prepares text that fits a line's detail, and ProcessingActionName turns a
 * stored action number back into words.
 */
#include "data/ProcessingRecord.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/Query.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

QString ProcessingActionName(ProcessingAction action)
{
    switch (action) {
    case ProcessingAction::SendingStarted: return QStringLiteral("Pošiljanje začeto");
    case ProcessingAction::SendingEnded: return QStringLiteral("Pošiljanje končano");
    case ProcessingAction::ResendStarted: return QStringLiteral("Pošlji znova začeto");
    case ProcessingAction::ResendEnded: return QStringLiteral("Pošlji znova končano");
    case ProcessingAction::OverviewOpened: return QStringLiteral("Pregled poslanih sporočil odprt");
    case ProcessingAction::OverviewExported: return QStringLiteral("Pregled poslanih sporočil izvožen");
    case ProcessingAction::MonthlyReportFetched: return QStringLiteral("Mesečno poročilo prebrano");
    case ProcessingAction::StudentAdded: return QStringLiteral("Učenec dodan");
    case ProcessingAction::StudentChanged: return QStringLiteral("Učenec spremenjen");
    case ProcessingAction::StudentMoved: return QStringLiteral("Učenec premeščen");
    case ProcessingAction::StudentDeleted: return QStringLiteral("Učenec izbrisan");
    case ProcessingAction::ClassDeleted: return QStringLiteral("Razred izbrisan");
    case ProcessingAction::StudentsImported: return QStringLiteral("Uvoz učencev");
    case ProcessingAction::StudentsExported: return QStringLiteral("Izvoz učencev");
    case ProcessingAction::Promotion: return QStringLiteral("Prehod v novo šolsko leto");
    case ProcessingAction::MessagesPurged: return QStringLiteral("Starejša sporočila počiščena");
    case ProcessingAction::PersonErased: return QStringLiteral("Podatki osebe izbrisani");
    case ProcessingAction::PersonExported: return QStringLiteral("Podatki osebe izvoženi");
    case ProcessingAction::GatewaySettingsChanged: return QStringLiteral("Nastavitve prehoda spremenjene");
    case ProcessingAction::KeepingChanged: return QStringLiteral("Hramba podatkov spremenjena");
    }
    // Reached by a number that matches no enumerator: a stored 21 cast to the enum reads "Neznano
    // dejanje 21". With no default in the switch, a compiler can warn when a new action lacks its
    // name.
    return QStringLiteral("Neznano dejanje %1").arg(int(action));
}

void WriteProcessingLine(TPodatki& podatki, const ProcessingLine& line)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("INSERT INTO ProcessingRecord (DoneAt, DoneBy, Action, StudentID, ClassID, Amount, "
                                "FileName, Detail) VALUES (:KDAJ, :KDO, :DEJANJE, :UCENEC, :RAZRED, :KOLIKO, "
                                ":DATOTEKA, :PODROBNO)"));
    query.BindText(QStringLiteral("KDAJ"), QDateTime::currentDateTime().toString(QLatin1String(kStoredDateTimeFormat)));
    query.BindText(QStringLiteral("KDO"), podatki.UserName());
    query.BindInteger(QStringLiteral("DEJANJE"), int(line.action));
    // Key 0 is stored as NULL, so no line seems to point at a record 0. The cast to qint64
    // matters: BindValue keeps only that integer type as a number and would bind a qint32 as text.
    query.BindValue(QStringLiteral("UCENEC"), line.studentId ? QVariant(qint64(line.studentId)) : QVariant());
    query.BindValue(QStringLiteral("RAZRED"), line.classId ? QVariant(qint64(line.classId)) : QVariant());
    query.BindInteger(QStringLiteral("KOLIKO"), line.amount);
    query.BindText(QStringLiteral("DATOTEKA"), line.fileName);
    query.BindText(QStringLiteral("PODROBNO"), line.detail);
    query.Execute();
}

bool RecordReading(TPodatki& podatki, const ProcessingLine& line)
{
    // Only DatabaseError is absorbed; an exception of another type still reaches the caller.
    try {
        WriteProcessingLine(podatki, line);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

// Reads the Student rows as they are now, so it must run before the students are deleted or moved
// if the old classes are wanted. Keys without a row add nothing.
QString ClassesOfStudents(TPodatki& podatki, const QList<qint32>& studentIds)
{
    // All keys travel as one JSON array in a single parameter, such as [11,12,13], so the
    // statement stays the same for a list of any length. An empty list becomes [], which matches
    // no student.
    QJsonArray keys;
    for (const qint32 id : studentIds) keys.append(id);
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT DISTINCT ClassID FROM Student WHERE ID IN (SELECT CAST(value AS INTEGER) "
                                "FROM json_each(:KLJUCI)) ORDER BY ClassID"));
    query.BindText(QStringLiteral("KLJUCI"), QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact)));
    query.Open();
    QStringList classes;
    for (; !query.AtEnd(); query.Next()) classes << QString::number(query.ReadInteger(QStringLiteral("ClassID")));
    // Students 11, 12 and 13 in classes 3, 5 and 3 give "razredi 3, 5"; no classes give an empty
    // string, without the lead word.
    return classes.isEmpty() ? QString() : QStringLiteral("razredi ") + classes.join(QStringLiteral(", "));
}
