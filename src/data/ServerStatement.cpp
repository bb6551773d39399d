#include "data/ServerStatement.h"

#include "data/SchemaNames.h"
#include "data/SchoolTables.h"

#include <QHash>
#include <QRegularExpression>

namespace {

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool IsNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

QString Quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Copies a quoted run ('text' or "name") whole, with its doubled quotes.
qsizetype CopyQuoted(const QString& sql, qsizetype at, QString& out)
{
    const QChar quote = sql[at];
    qsizetype end = at + 1;
    while (end < sql.size()) {
        if (sql[end] == quote) {
            if (end + 1 < sql.size() && sql[end + 1] == quote) {
                end += 2;
                continue;
            }
            break;
        }
        ++end;
    }
    out += sql.mid(at, end - at + 1);
    return end + 1;
}

// A list given as one JSON text is walked by the server's own function.
QString WithServerFunctions(const QString& sql)
{
    static const QRegularExpression jsonList(QStringLiteral("json_each\\(\\s*(:\\w+)\\s*\\)"));
    // The key the last insert on this connection took from a counter.
    static const QRegularExpression lastKey(QStringLiteral("\\blast_insert_rowid\\(\\s*\\)"));
    return QString(sql)
        .replace(jsonList, QStringLiteral("json_array_elements_text(CAST(\\1 AS json)) AS json_each(value)"))
        .replace(lastKey, QStringLiteral("lastval()"));
}

} // namespace

ServerStatement::ServerStatement(const QString& programSql)
{
    Translate(WithServerFunctions(programSql));
    AddReturningKey();
}

void ServerStatement::Translate(const QString& sql)
{
    const SchemaNames& names = SchemaNames::Instance();
    QHash<QString, qsizetype> numbers;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            i = CopyQuoted(sql, i, m_text);
        } else if (c == u'`') {
            const qsizetype end = sql.indexOf(u'`', i + 1);
            const QString name = sql.mid(i + 1, (end < 0 ? sql.size() : end) - i - 1);
            const QString spelling = names.Spelling(name);
            m_text += Quoted(spelling.isEmpty() ? name : spelling);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == u':' && i + 1 < sql.size() && IsNameStart(sql[i + 1]) && (i == 0 || sql[i - 1] != u':')) {
            qsizetype end = i + 1;
            while (end < sql.size() && IsNamePart(sql[end])) ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            auto number = numbers.constFind(name);
            if (number == numbers.cend()) {
                m_parameterNames << name;
                number = numbers.insert(name, m_parameterNames.size());
            }
            m_text += u'$' + QString::number(*number);
            i = end;
        } else if (IsNameStart(c) && (i == 0 || !IsNamePart(sql[i - 1]))) {
            qsizetype end = i;
            while (end < sql.size() && IsNamePart(sql[end])) ++end;
            const QString word = sql.mid(i, end - i);
            const QString spelling = names.Spelling(word);
            m_text += spelling.isEmpty() ? word : Quoted(spelling);
            i = end;
        } else {
            m_text += c;
            ++i;
        }
    }
}

// The newest key comes back with the insert itself, on this connection: what
// MAX(ID) means for one user, and right for several.
void ServerStatement::AddReturningKey()
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+\"(\\w+)\"\\s*(\\(([^)]*)\\))?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = insert.match(m_text);
    if (!found.hasMatch() || !NumberedTables().contains(found.captured(1))) return;
    if (m_text.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive)) return;
    m_insertedTable = found.captured(1);
    static const QRegularExpression key(QStringLiteral("(^|[\\s,])\"ID\"([\\s,]|$)"));
    if (found.capturedLength(3) > 0 && key.match(found.captured(3)).hasMatch()) {
        m_givesItsOwnKey = true;
        // The key column numbers its rows itself unless told otherwise.
        m_text.insert(found.capturedEnd(2), QStringLiteral(" OVERRIDING SYSTEM VALUE"));
    }
    while (!m_text.isEmpty() && (m_text.back().isSpace() || m_text.back() == u';')) m_text.chop(1);
    m_text += QStringLiteral(" RETURNING \"ID\"");
}
