/*
 * Finds the quoted includes of the .h and .cpp files under a folder and where in the tree they
 * lead. ScanProjectIncludes takes the sorted files one by one, and ScanFile resolves each include
 * it matches; paths are relative to the tree, ready for comparison with table folders.
 */
#include "IncludeScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Where the compiler would find written from file: beside it first, then under src/.
QString ResolveInTree(const QDir& tree, const QString& file, const QString& written)
{
    const QString besideIt = QFileInfo(tree.filePath(file)).dir().filePath(written);
    const QStringList candidates{besideIt, tree.filePath(QStringLiteral("src/") + written)};
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            // Folds ".." away: "../text/A.h" in src/data becomes src/text/A.h, which a comparison
            // by folder prefix needs.
            return tree.relativeFilePath(QDir::cleanPath(candidate));
        }
    }
    return {};
}

void ScanFile(const QDir& tree, const QString& file, std::vector<ProjectInclude>& found)
{
    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QFile source(tree.filePath(file));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return;
    }
    QTextStream lines(&source);
    // Counts from 1, as editors do; lines without an include are counted too.
    for (int number = 1; !lines.atEnd(); ++number) {
        const auto match = quoted.match(lines.readLine());
        if (!match.hasMatch()) {
            continue;
        }
        const QString written = match.captured(1);
        const QString target = ResolveInTree(tree, file, written);
        // Headers found in neither place, such as those of a library, are left out.
        if (!target.isEmpty()) {
            found.push_back(ProjectInclude{file, number, written, target});
        }
    }
}

} // namespace

QStringList SourceFilesUnder(const QString& tree, const QString& folder)
{
    const QDir top(tree);
    QStringList files;
    QDirIterator found(top.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        files << top.relativeFilePath(found.next());
    }
    // The iterator promises no order, so sorting keeps the results the same on every machine.
    files.sort();
    return files;
}

std::vector<ProjectInclude> ScanProjectIncludes(const QString& tree, const QString& folder)
{
    const QDir top(tree);
    std::vector<ProjectInclude> found;
    for (const QString& file : SourceFilesUnder(tree, folder)) {
        ScanFile(top, file, found);
    }
    return found;
}
