#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TPodatki;

// What "Dnevnik obdelave" shows: a period (both days included; an invalid day
// leaves that end open), one user or all (empty), and a name that is found
// among today's pupils and parents and searched by their pupils' keys.
struct ProcessingRecordFilter {
    QDate from;
    QDate to;
    QString user;
    QString name;
};

struct ProcessingRecordRow {
    qint32 id = 0;
    QString doneAt;
    QString doneBy;
    QString action;
    qint32 studentId = 0;
    qint32 classId = 0;
    qint64 amount = 0;
    QString fileName;
    QString detail;
};

// Newest first. Throws DatabaseError.
QList<ProcessingRecordRow> ListProcessingRecord(TPodatki& podatki, const ProcessingRecordFilter& filter);

// Everybody who wrote a line, in order.
QStringList ProcessingRecordUsers(TPodatki& podatki);

// The rows as a table with its headings, for the export and the window.
QList<QStringList> ProcessingRecordTable(const QList<ProcessingRecordRow>& rows);

// Writes the listed lines (owner-only CSV); returns how many. Throws CsvError.
int ExportProcessingRecord(TPodatki& podatki, const ProcessingRecordFilter& filter, const QString& path);
