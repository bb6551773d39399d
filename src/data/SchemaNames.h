#pragma once

#include <QHash>
#include <QString>

// The names of the tables, columns and indexes as the schema and its steps spell
// them, looked up by any letter case. The server folds names it is given bare to
// lower case, so a statement's names are quoted there in this spelling.
class SchemaNames {
public:
    static const SchemaNames& Instance();

    // The schema's spelling of name, or an empty text when the schema has no such name.
    QString Spelling(const QString& name) const { return m_spellings.value(name.toLower()); }

private:
    SchemaNames();
    void Collect(const QString& ddl);

    QHash<QString, QString> m_spellings;
};
