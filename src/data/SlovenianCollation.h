#pragma once

struct sqlite3;

// Text lists are ordered as a Slovenian reader expects (c, č, d; letter case ignored).
// Statements ask for it with COLLATE SLOVENIAN.
void RegisterSlovenianCollation(sqlite3* connection);
