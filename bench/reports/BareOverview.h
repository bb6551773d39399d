#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class QDialog;
class QStringListModel;

// What a bare program does to show the overview's first page, in either dialect
// (server: quoted names and $n placeholders; file: ?n), so that the floors of both
// backends do the same work as the program: the page read with the program's
// columns and join, the names of its numbers looked up in one statement of the
// same shape, and the reading written to the record of processing.

// The overview's widgets in a plain dialog of its size: the filter row, the list
// and the text in their group boxes, and the buttons with their pictures.
void BuildBareOverview(QDialog& window, QStringListModel& lines);

// The first page: ID, State, WhenSent, RecepientNumber, the test mark, ResentAs and
// who sent it to whom; where is "" or " WHERE ...".
QByteArray OverviewPageSqlBare(bool server, const QByteArray& where, int lines);

// The people who have the numbers of ?1 / $1 (a JSON array) among those whose
// phone ends in one of ?2 / $2: Number, Kind, PersonName, PersonSurname, PupilName,
// PupilSurname, StudentId.
QByteArray NamesLookupSqlBare(bool server);

// The reading noted in the record of processing: ?1 when, ?2 who, ?3 the lines shown.
QByteArray ProcessingLineSqlBare(bool server);

// Number -> the names shown beside it, "Ana Kos, Jože Kos (oče)".
void AddNameBare(QHash<QString, QString>& names, const QString& number, int kind, const QString& personName,
                 const QString& personSurname, const QString& pupilName, const QString& pupilSurname);
