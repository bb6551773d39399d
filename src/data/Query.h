#pragma once

#include "data/QueryParameter.h"
#include "data/QueryResult.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class RowCells;
class TPodatki;

// One statement at a time on the data module's connection, with named :NAME
// parameters. Open() copies the whole result, positioned on its first row; a
// missing value reads as empty text, 0, no or a null date-time.
class Query {
public:
    explicit Query(TPodatki& podatki);

    // Replaces the statement and forgets its parameters. A statement given as
    // lines is joined with a line break after each line.
    void SetSql(const QString& sql);
    void SetSql(const QStringList& lines);

    void BindText(const QString& name, const QString& value);
    void BindInteger(const QString& name, qint64 value);
    void BindBool(const QString& name, bool value);
    void BindDateTime(const QString& name, const QDateTime& value);
    // A value as another result read it (ReadValue): null, an integer or text.
    void BindValue(const QString& name, const QVariant& value);

    void Open();
    void Execute();
    // Runs the statement and calls onRow on each row as it is read, none kept: inside
    // onRow the Read functions read that row. onRow runs no statement. For results
    // too large to hold whole.
    void Stream(const std::function<void()>& onRow);
    // Ends the result and forgets the statement and its parameters.
    void Close();

    bool AtEnd() const { return m_row >= m_result.RowCount(); }
    void Next();
    void First() { m_row = 0; }
    // Moves count rows on, stopping on the last row.
    void StepForward(int count);
    int RowCount() const { return m_result.RowCount(); }
    QStringList ColumnNames() const { return m_result.ColumnNames(); }

    QString ReadText(const QString& column) const;
    qint32 ReadInteger(const QString& column) const;
    bool ReadBool(const QString& column) const;
    QDateTime ReadDateTime(const QString& column) const;
    // The value as stored: null, a 64-bit integer, a real number or text.
    QVariant ReadValue(const QString& column) const;

    // A column's place in the result, or in the rows being streamed, and the same
    // reads by it: a large result spares every cell a look-up of the column's name.
    // A place holds for the statement it was found in.
    int Position(const QString& column) const;
    QString ReadText(int position) const;
    qint32 ReadInteger(int position) const;
    bool ReadBool(int position) const;
    QVariant ReadValue(int position) const;

private:
    void Bind(const QString& name, const QVariant& value);
    QVariant Cell(int position) const;
    const QueryResult& Columns() const { return m_streamCells ? *m_streamColumns : m_result; }
    void Run(bool keepRows);

    TPodatki& m_podatki;
    QString m_sql;
    std::vector<QueryParameter> m_parameters;
    QHash<QString, size_t> m_parameterIndex;
    QueryResult m_result;
    int m_row = 0;
    // The row being streamed, and its result's columns.
    const QueryResult* m_streamColumns = nullptr;
    const RowCells* m_streamCells = nullptr;
};

// Date-times are stored as local-time text in this form.
inline constexpr const char* kStoredDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
