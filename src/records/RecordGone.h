#pragma once

#include "data/DatabaseError.h"

class Query;
class TPodatki;

enum class RecordKind { Class, Student, Template, School };

// The record a window showed is no longer stored: another program deleted it
// between the showing and the action. The action has changed nothing.
class RecordGone : public DatabaseError {
public:
    explicit RecordGone(RecordKind kind);

    RecordKind Kind() const { return m_kind; }

private:
    RecordKind m_kind;
};

// Throws RecordGone unless table holds a row with that ID; table is the program's own name.
void ExpectStored(TPodatki& podatki, const char* table, qint32 id, RecordKind kind);

// Opens select (where %1 stands for table and :ID for id) on the row with that ID;
// throws RecordGone when there is none.
void OpenStoredRow(Query& query, const char* select, const char* table, qint32 id, RecordKind kind);
