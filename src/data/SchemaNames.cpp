/*
 * Builds, once per process, a map from lower-case names to the spelling used in the schema's own
 * statements. The constructor feeds the base schema and then the steps to Collect, which finds
 * names by regular expression and not by parsing, so a new statement has to keep to the forms
 * matched there.
 */
#include "data/SchemaNames.h"

#include "data/SchemaSteps.h"
#include "data/SchemaText.h"

#include <QRegularExpression>

const SchemaNames& SchemaNames::Instance()
{
    static const SchemaNames names;
    return names;
}

SchemaNames::SchemaNames()
{
    Collect(SchemaSql());
    for (const SchemaStep& step : SchemaSteps())
        for (const QString& statement : step.statements) Collect(statement);
    // The server's own table of the tables' version.
    Collect(QStringLiteral("CREATE TABLE SchemaVersion (\n  Version INTEGER\n)"));
}

void SchemaNames::Collect(const QString& ddl)
{
    // The body runs to the last closing bracket before a semicolon, so brackets inside a column's
    // definition do not cut it short.
    static const QRegularExpression table(QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)\\s*\\(([^;]*)\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Takes the first word of a line when another follows, so each column needs a line of its own.
    static const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s+\\w+"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression other(
        QStringLiteral("(?:CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?|ADD\\s+COLUMN\\s+)(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto add = [this](const QString& name) { m_spellings.insert(name.toLower(), name); };
    for (auto tables = table.globalMatch(ddl); tables.hasNext();) {
        const auto found = tables.next();
        add(found.captured(1));
        for (auto columns = column.globalMatch(found.captured(2)); columns.hasNext();) add(columns.next().captured(1));
    }
    for (auto others = other.globalMatch(ddl); others.hasNext();) add(others.next().captured(1));
}
