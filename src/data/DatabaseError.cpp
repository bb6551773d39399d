/*
 * Carries a failed database operation to the user as one exception type, whichever side it came
 * from. FromEngine reads the code and text off a SQLite connection, lets EngineReason choose the
 * wording and keeps the raw values beside the finished message. FromServer stores a SQLSTATE
 * instead and leaves the engine code at 0. IsConstraintViolation and IsLocked test both fields, so
 * their callers need not ask which side failed.
 */
#include "data/DatabaseError.h"

#include <sqlite3.h>

namespace {

bool IsLockCode(int engineCode)
{
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xFF is 5, SQLITE_BUSY.
    const int primary = engineCode & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

} // namespace

DatabaseError::DatabaseError(const QString& message, int engineCode, const QString& engineText)
    : UserError(message), m_engineCode(engineCode), m_engineText(engineText)
{
}

DatabaseError DatabaseError::FromServer(const QString& message, const QString& sqlState, const QString& engineText)
{
    DatabaseError error(message, 0, engineText);
    error.m_sqlState = sqlState;
    return error;
}

// SQLSTATE class 23: integrity constraint violation.
bool DatabaseError::IsConstraintViolation() const
{
    return (m_engineCode & 0xFF) == SQLITE_CONSTRAINT || m_sqlState.startsWith(QLatin1String("23"));
}

bool DatabaseError::IsLocked() const
{
    // 55P03 is PostgreSQL's lock_not_available, the counterpart of the engine's two lock codes.
    return IsLockCode(m_engineCode) || m_sqlState == QLatin1String("55P03");
}

bool DatabaseError::LeavesCommitUnknown() const
{
    // The server's own code for a transaction whose resolution is unknown.
    return m_sqlState == QLatin1String("08007");
}

QString DatabaseError::EngineReason(int engineCode, const QString& engineText)
{
    // Two primary codes share this text, so they are settled before the switch; a code that
    // neither knows falls through to engineText unchanged.
    if (IsLockCode(engineCode))
        return QStringLiteral("baza je zaklenjena, ker jo uporablja drug program; poskusite znova");
    switch (engineCode & 0xFF) {
    case SQLITE_READONLY:
        return QStringLiteral("baza je samo za branje (datoteke ali njene mape ni mogoče spreminjati)");
    case SQLITE_FULL: return QStringLiteral("na disku ni več prostora");
    case SQLITE_IOERR:
        return QStringLiteral("branje ali pisanje datoteke se je ustavilo zaradi napake diska ali omrežja");
    case SQLITE_CANTOPEN:
        return QStringLiteral("datoteke ni mogoče odpreti; preverite dovoljenja za datoteko in njeno mapo");
    case SQLITE_PERM: return QStringLiteral("ni dovoljenja za dostop do datoteke");
    case SQLITE_CORRUPT: return QStringLiteral("datoteka je poškodovana");
    case SQLITE_NOTADB: return QStringLiteral("vsebina datoteke ni baza podatkov");
    case SQLITE_NOMEM: return QStringLiteral("računalniku je zmanjkalo pomnilnika");
    default: return engineText;
    }
}

DatabaseError DatabaseError::FromEngine(sqlite3* connection)
{
    // Code and text are read together first, because a later call on the same connection may
    // replace them.
    const int code = sqlite3_extended_errcode(connection);
    const QString engineText = QString::fromUtf8(sqlite3_errmsg(connection));
    const int primary = code & 0xFF;
    // The statement ended whole: a change that could not be written left nothing behind.
    const QString outcome = primary == SQLITE_READONLY || primary == SQLITE_FULL
                                ? QStringLiteral(", zato sprememba ni shranjena")
                                : QString();
    return DatabaseError(QStringLiteral("Napaka v bazi podatkov: %1%2").arg(EngineReason(code, engineText), outcome),
                         code, engineText);
}
