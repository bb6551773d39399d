#pragma once

#include <QString>

// Whether a database location names a server rather than a file: a libpq URI
// ("postgresql://…", "postgres://…") or key=value connection words
// ("service=NAME", "host=… dbname=…").
bool IsServerLocation(const QString& location);
