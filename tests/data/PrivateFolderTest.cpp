/*
 * Builds a small home folder from a table row, calls MakePrivateFolder on a path inside it, and
 * checks the returned value and the permission bits left on disk. Folders it had to make must end
 * up 0700, while whatever stood there before keeps its rights. Rights turns Qt's permission flags
 * into the octal numbers the table uses.
 */
#include "CaseName.h"

#include "data/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A home that holds what the row says, the folder asked for, and what each folder's
// rights are afterwards ("-" where nothing may stand).
struct FolderCase {
    const char* name;
    // A folder inside another must be listed after its parent, since mkdir makes one level at a
    // time.
    QStringList foldersBefore; // made 0755 first
    QStringList filesBefore;
    const char* asked;
    // The expected return value. It is true as well when the folder stood already and nothing had
    // to be made.
    bool made;
    // Paths are relative to the home and rights are octal, with -1 for a path where nothing
    // stands.
    QList<std::pair<const char*, int>> rightsAfter;
};

using CaseTable::PrintTo;

class PrivateFolder : public ::testing::TestWithParam<FolderCase> {};

// Adds up the bits of the flags that are set: read and write for the owner, read for the group and
// for others give 0400 + 0200 + 040 + 04 = 0644.
int Rights(const QString& path)
{
    // Without this a missing path could not be told from one with no rights at all, which is 0.
    if (!QFileInfo::exists(path)) return -1;
    const QFile::Permissions permissions = QFile::permissions(path);
    int rights = 0;
    const std::pair<QFile::Permission, int> bits[] = {
        {QFile::ReadOwner, 0400}, {QFile::WriteOwner, 0200}, {QFile::ExeOwner, 0100},
        {QFile::ReadGroup, 040},  {QFile::WriteGroup, 020},  {QFile::ExeGroup, 010},
        {QFile::ReadOther, 04},   {QFile::WriteOther, 02},   {QFile::ExeOther, 01}};
    for (const auto& [permission, bit] : bits)
        if (permissions.testFlag(permission)) rights |= bit;
    return rights;
}

TEST_P(PrivateFolder, MakesEveryMissingFolderOwnerOnlyAndLeavesTheOthers)
{
    const FolderCase& c = GetParam();
    QTemporaryDir home;
    // This is 0755, which differs from 0700, so a change to a folder that stood before would show.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // Set after making, whatever the umask took away.
    for (const QString& folder : c.foldersBefore) {
        ASSERT_TRUE(QDir(home.path()).mkdir(folder));
        ASSERT_TRUE(QFile::setPermissions(home.filePath(folder), open));
    }
    for (const QString& file : c.filesBefore) {
        QFile made(home.filePath(file));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        // This is 0644, the value the table expects to find again afterwards.
        ASSERT_TRUE(made.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    EXPECT_EQ(MakePrivateFolder(home.filePath(c.asked)), c.made);
    for (const auto& [folder, rights] : c.rightsAfter) EXPECT_EQ(Rights(home.filePath(folder)), rights) << folder;
}

// In the last row .local is a file, so nothing can be made below it: the call returns false, the
// file keeps 0644 and .local/share reads -1. In the second row .config keeps 0755 and the new
// folder below it gets 0700.
INSTANTIATE_TEST_SUITE_P(
    Table, PrivateFolder,
    ::testing::Values(
        FolderCase{"NoneOfThePathStands",
                   {},
                   {},
                   ".local/share/Veltrano",
                   true,
                   {{".local", 0700}, {".local/share", 0700}, {".local/share/Veltrano", 0700}}},
        FolderCase{"UpperFoldersStandAlready",
                   {".config"},
                   {},
                   ".config/Veltrano",
                   true,
                   {{".config", 0755}, {".config/Veltrano", 0700}}},
        FolderCase{"TheFolderItselfStands", {".cache"}, {}, ".cache", true, {{".cache", 0755}}},
        FolderCase{"AFileStandsInTheWay",
                   {},
                   {".local"},
                   ".local/share/Veltrano",
                   false,
                   {{".local", 0644}, {".local/share", -1}}}),
    CaseName());

} // namespace
