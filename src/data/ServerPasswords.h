#pragma once

#include <QString>

// Passwords for server connections that libpq's own ways did not give, as the
// user typed them at start: kept in this process's memory only, never written.
class ServerPasswords {
public:
    static void Remember(const QString& location, const QString& password);
    // Empty when none was given for location.
    static QString For(const QString& location);
    static void Forget(const QString& location);
};
