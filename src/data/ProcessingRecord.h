#pragma once

#include <QList>
#include <QString>

class TPodatki;

// What a line of the record of processing says was done. The numbers are stored:
// never change one, only add.
enum class ProcessingAction : int {
    SendingStarted = 1,
    SendingEnded = 2,
    ResendStarted = 3,
    ResendEnded = 4,
    OverviewOpened = 5,
    OverviewExported = 6,
    MonthlyReportFetched = 7,
    StudentAdded = 8,
    StudentChanged = 9,
    StudentMoved = 10,
    StudentDeleted = 11,
    ClassDeleted = 12,
    StudentsImported = 13,
    StudentsExported = 14,
    Promotion = 15,
    MessagesPurged = 16,
    PersonErased = 17,
    PersonExported = 18,
    GatewaySettingsChanged = 19,
    KeepingChanged = 20,
};

// "Učenec dodan": the action as the record window shows it.
QString ProcessingActionName(ProcessingAction action);

// One line, by keys and counts only: never a person's name, number or text, so
// that erasing a person never has to touch the record. 0 is no key.
struct ProcessingLine {
    ProcessingAction action = ProcessingAction::StudentAdded;
    qint32 studentId = 0;
    qint32 classId = 0;
    qint64 amount = 0;
    QString fileName; // a file written or read, without its folder
    QString detail;   // further keys and counts, e.g. "razredi 3, 5"
};

// Appends the line under this connection's user and the time now, in the
// caller's transaction when one is open. Throws DatabaseError.
void WriteProcessingLine(TPodatki& podatki, const ProcessingLine& line);

// For a reading, written when it is done: false when the line could not be
// written (a read-only file), so that the window can say so; the reading stands.
bool RecordReading(TPodatki& podatki, const ProcessingLine& line);

// "razredi 3, 5": the classes of these students, by key.
QString ClassesOfStudents(TPodatki& podatki, const QList<qint32>& studentIds);
