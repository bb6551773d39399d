#include "data/DatabaseError.h"

#include <sqlite3.h>

DatabaseError::DatabaseError(const QString& message, int engineCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_engineCode(engineCode)
{
}

bool DatabaseError::IsConstraintViolation() const
{
    return (m_engineCode & 0xFF) == SQLITE_CONSTRAINT;
}

DatabaseError DatabaseError::FromEngine(sqlite3* connection)
{
    return DatabaseError(QStringLiteral("Napaka v bazi podatkov: %1").arg(QString::fromUtf8(sqlite3_errmsg(connection))),
                         sqlite3_extended_errcode(connection));
}
