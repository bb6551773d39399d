#pragma once

#include <QString>

// A file is built under a working name and given its own name only once whole, so
// a crash or a failure never leaves a half-made file under that name.

// Creates an empty file beside path under a new name that no other file has,
// readable by its owner only, and returns that name. Throws DatabaseError.
QString CreateWorkingFile(const QString& path);

// Renames the working file to path. Refuses, leaving both as they are, when path
// stands there meanwhile, also as a symlink. Throws DatabaseError.
void PublishWorkingFile(const QString& workingPath, const QString& path);
