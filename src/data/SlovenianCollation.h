#pragma once

class QCollator;
struct sqlite3;

// Text lists are ordered as a Slovenian reader expects (c, č, d; letter case ignored).
// Statements ask for it with COLLATE SLOVENIAN.
void RegisterSlovenianCollation(sqlite3* connection);

// The order of COLLATE SLOVENIAN, for sorting in the program with the same result.
QCollator SlovenianCollator();
