#pragma once

#include <QString>
#include <QStringList>

// A statement of the program, as the server takes it. Where the two dialects
// differ, the difference is made here: :NAME marks become $1, $2, … (one number
// per name), the schema's mixed-case names (bare or in backticks) are quoted in
// the schema's spelling, an insert into a numbered table returns the new key, and
// last_insert_rowid() is the server's lastval().
// Text in quotes is never touched.
class ServerStatement {
public:
    explicit ServerStatement(const QString& programSql);

    QString Text() const { return m_text; }
    // The parameter names in the order of their numbers.
    QStringList ParameterNames() const { return m_parameterNames; }
    // The numbered table an INSERT writes, empty for any other statement.
    QString InsertedTable() const { return m_insertedTable; }
    // The insert names the key itself, so the table's counter must follow it.
    bool GivesItsOwnKey() const { return m_givesItsOwnKey; }

private:
    void Translate(const QString& sql);
    void AddReturningKey();

    QString m_text;
    QStringList m_parameterNames;
    QString m_insertedTable;
    bool m_givesItsOwnKey = false;
};
