/*
 * Opens an SQLite connection of its own to the file and runs the given statement on it, so that
 * its lock stands until Release() closes the connection.
 */
#include "HeldByAnotherProgram.h"

#include <sqlite3.h>
#include <stdexcept>

HeldByAnotherProgram::HeldByAnotherProgram(const QString& path, const char* begin)
{
    sqlite3_open_v2(path.toUtf8().constData(), &m_connection, SQLITE_OPEN_READWRITE, nullptr);
    if (sqlite3_exec(m_connection, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(m_connection);
        sqlite3_close(m_connection);
        throw std::runtime_error(reason);
    }
}

HeldByAnotherProgram::~HeldByAnotherProgram()
{
    Release();
}

void HeldByAnotherProgram::Release()
{
    sqlite3_close_v2(m_connection);
    // Closing a null connection does nothing, so Release() may be called again.
    m_connection = nullptr;
}
