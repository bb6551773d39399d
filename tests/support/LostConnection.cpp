#include "LostConnection.h"

#include "TempDatabase.h"

#include <stdexcept>

namespace {

int g_losses = 0;

} // namespace

LostConnection::LostConnection(TempDatabase& db, const QString& table, const QString& event, const QString& condition,
                               When when)
{
    if (db.Kind() != Backend::Server) throw std::logic_error("a lost connection is staged on a server only");
    const QString name = QStringLiteral("lost_connection_%1").arg(++g_losses);
    // A sequence is not undone with the transaction it ends, so the loss comes once.
    db.Exec(QStringLiteral("CREATE SEQUENCE %1_once").arg(name));
    // The server's own signal ends the backend at its next check for interrupts;
    // the sleep is one, so nothing after it runs.
    db.Exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN IF %2 THEN "
                           "IF nextval('%1_once') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
                           "PERFORM pg_sleep(5); END IF; END IF; IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; "
                           "RETURN NEW; END $body$")
                .arg(name, condition));
    if (when == When::InTheStatement)
        db.Exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                    .arg(name, event, table));
    else
        db.Exec(QStringLiteral("CREATE CONSTRAINT TRIGGER %1 AFTER %2 ON %3 DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
                               "EXECUTE FUNCTION %1()")
                    .arg(name, event, table));
}
