#pragma once

#include <QString>

// Whether a database location names a server rather than a file: a libpq URI
// ("postgresql://…", "postgres://…") or key=value connection words
// ("service=NAME", "host=… dbname=…").
bool IsServerLocation(const QString& location);

// The location without a password written into it (postgresql://user:secret@host,
// ?password=…, password=…), so that it can be remembered and shown.
QString WithoutPassword(const QString& location);

// The password written into a location; empty when there is none.
QString PasswordIn(const QString& location);

// The database and the server of a location, for the user: »DB« na strežniku »HOST:PORT«.
QString ShownServerLocation(const QString& location);

// The server of a location, HOST or HOST:PORT ("localhost" for a Unix socket).
QString ServerNameIn(const QString& location);

// The sslmode a location names, else the one PGSSLMODE names; empty when neither does.
QString SslModeIn(const QString& location);

// The user a location logs in as: the one it names, else PGUSER, else this
// computer's user name, as libpq takes it.
QString UserIn(const QString& location);
