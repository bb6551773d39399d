#include "RefusedWrite.h"

#include "TempDatabase.h"

namespace {

int g_refusals = 0;

QString Literal(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

RefusedWrite::RefusedWrite(TempDatabase& db, const QString& table, const QString& event, const QString& condition,
                           const QString& message)
    : m_db(db), m_table(table), m_name(QStringLiteral("refused_write_%1").arg(++g_refusals))
{
    if (db.Kind() == Backend::File) {
        // RAISE is a rule (a constraint) to the engine; a malformed JSON text is not.
        const QString refusal =
            message.isEmpty() ? QStringLiteral("json('not json')") : QStringLiteral("RAISE(ABORT, %1)").arg(Literal(message));
        db.Exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT %5; END")
                    .arg(m_name, event, table, condition, refusal));
        return;
    }
    // The body goes through the program's statement text like any other, so its
    // names are quoted as the schema spells them; the server's default SQLSTATE
    // P0001 is no constraint either way.
    const QString text = message.isEmpty() ? QStringLiteral("malformed JSON") : message;
    db.Exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN IF %2 THEN "
                           "RAISE EXCEPTION %3; END IF; IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; "
                           "END $body$")
                .arg(m_name, condition, Literal(text)));
    db.Exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                .arg(m_name, event, table));
}

void RefusedWrite::Lift()
{
    if (m_db.Kind() == Backend::File) {
        m_db.Exec(QStringLiteral("DROP TRIGGER %1").arg(m_name));
        return;
    }
    m_db.Exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(m_name, m_table));
    m_db.Exec(QStringLiteral("DROP FUNCTION %1()").arg(m_name));
}
