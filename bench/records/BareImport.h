#pragma once

#include <cstdio>

struct sqlite3;

// The floor of the import: the same work done bare. The CSV is split by libcsv
// with ';' and no decoding beyond UTF-8; classes, area codes and pupils already
// stored are read once into hashes; each number is parsed once with
// libphonenumber (Parse for "SI", GetNationalSignificantNumber, IsValidNumber,
// GetNumberType, the calls the program makes for a number that can be sent to);
// a line per row goes to out unless it is null; with write, every new pupil goes through one
// prepared INSERT in one transaction. Returns the rows added (or that would be).
int BareImport(const char* csvPath, sqlite3* connection, bool write, std::FILE* out);
