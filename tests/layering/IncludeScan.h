#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The .h and .cpp files under folder (relative to tree), relative to tree, in order.
QStringList SourceFilesUnder(const QString& tree, const QString& folder);

// One quoted include of a source file, with the path of the file it names relative
// to the tree: "src/shell/MainUnit.h" for `#include "shell/MainUnit.h"` written in
// src/, or for `#include "../shell/MainUnit.h"` written in src/data/Query.cpp.
struct ProjectInclude {
    QString file;      // the including file, relative to the tree
    int line = 0;
    QString written;   // as written between the quotes
    QString target;    // the included file, relative to the tree
};

// Every quoted include of SourceFilesUnder(tree, folder), in order, that names a
// file of the tree. Includes that resolve to no file of the tree (generated
// headers, the libraries' own) are left out.
std::vector<ProjectInclude> ScanProjectIncludes(const QString& tree, const QString& folder);
