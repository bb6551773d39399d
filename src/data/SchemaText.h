#pragma once

#include <QString>

// The statements of schema.sql, which make every table of a new database file.
QString SchemaSql();
