#pragma once

#include <QString>

class TPodatki;

// Copies a whole school from source to a new target, a file path or a server
// location, either way. The target must be new: no file at the path, or a server
// database without the tables. Keys are kept, and each table's key counter is
// carried over, so a key the source ever gave (deleted rows included) is never
// given again by the target. The source is read as one state; the target gets its
// tables and rows in one transaction, so a failure leaves nothing there.
// Throws DatabaseError.
void CopySchool(TPodatki& source, const QString& target);
