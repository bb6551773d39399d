#pragma once

#include "records/RecordGone.h"
#include "records/ShownRow.h"

#include <QDateTime>
#include <QString>

class Query;
class TPodatki;

// Every write of a class, student, template or the school raises the row's version
// and records who wrote it and when. A window's save or delete also names the
// version it showed, and changes the row only while it is still that one.

// The assignments a write adds to its SET list (or, as column values, an insert):
// the version raised, :STAMPUSER and :STAMPTIME.
QString StampAssignments();
// Columns and values an insert adds to its lists, with a leading comma.
QString StampInsertColumns();
QString StampInsertValues();
// Binds :STAMPUSER and :STAMPTIME: the connection's user and its time now, or at.
void BindStamp(Query& query, TPodatki& podatki);
void BindStamp(Query& query, TPodatki& podatki, const QDateTime& at);
// How the time of a write is stored: local time, ISO 8601 to the second.
QString StoredStampTime(const QDateTime& time);

// " AND RowVersion = :SHOWNVERSION", and its value bound.
QString ShownVersionCondition();
void BindShownVersion(Query& query, const ShownRow& shown);

// After a write on the shown row that changed nothing: throws RecordGone when the
// row is no longer stored, else RecordChanged with who wrote it last and when.
// Does nothing when a row was changed.
void ExpectShownRowChanged(TPodatki& podatki, const char* table, qint32 id, RecordKind kind);

// Deletes the shown row of table; RecordGone or RecordChanged when it is not as shown.
void DeleteShownRow(TPodatki& podatki, const char* table, const ShownRow& shown, RecordKind kind);
