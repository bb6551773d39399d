#pragma once

#include <QString>

// Makes the folder at path with every missing folder above it, each readable by its
// owner only (0700), as the base directory rules ask of the folders a program makes in
// the home. Folders that stand already keep their rights. True when path is a folder
// at the end.
bool MakePrivateFolder(const QString& path);
