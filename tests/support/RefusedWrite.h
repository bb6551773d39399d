#pragma once

#include <QString>

class TempDatabase;

// A write the database refuses, on either backend: a trigger before event (INSERT,
// UPDATE or DELETE) on table, for each row where condition holds. The condition is
// written as the program writes its statements, NEW. and OLD. naming the row; it
// may read other tables. With a message the refusal is the database's rule and
// carries it as its text; without one it is an error of no rule, one that no
// operation takes for a duplicate key.
//
//     RefusedWrite full(db, "Student", "INSERT", "NEW.Name = 'Zala'", "Zale ne sprejmem");
//     ...
//     full.Lift();
class RefusedWrite {
public:
    RefusedWrite(TempDatabase& db, const QString& table, const QString& event, const QString& condition,
                 const QString& message = QString());
    RefusedWrite(const RefusedWrite&) = delete;
    RefusedWrite& operator=(const RefusedWrite&) = delete;

    // Writes go through again.
    void Lift();

private:
    TempDatabase& m_db;
    QString m_table;
    QString m_name;
};
