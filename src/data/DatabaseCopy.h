#pragma once

#include <QString>

class TPodatki;

// Copies the whole database as one consistent state into a new file at copyPath,
// with the engine's online backup, so the copy is whole even while the program
// holds the file open. The copy is a single file that opens like the original,
// readable by its owner only. An existing file is never overwritten. The pages go
// to a file of a working name, synced, and only then renamed to copyPath, so a copy
// cut short by a failure or a crash never stands under copyPath; a failed one is
// removed.
// Throws DatabaseError with the reason.
void CopyDatabase(TPodatki& podatki, const QString& copyPath);
