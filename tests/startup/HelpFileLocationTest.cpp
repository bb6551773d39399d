#include "startup/HelpFileLocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The help page: the working folder's first, then the program's own, then the
// installed one in share/veltrano under the program's prefix.
TEST(HelpFileLocationTest, WorkingFolderFirstThenBesideTheProgramThenItsShareFolder)
{
    QTemporaryDir root;
    const QString working = root.filePath("work");
    const QString program = root.filePath("prefix/bin");
    const QString installed = root.filePath("prefix/share/veltrano/veltrano.HLP");
    for (const QString& folder : {working, program, root.filePath("prefix/share/veltrano")})
        ASSERT_TRUE(QDir().mkpath(folder));
    const auto put = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };

    EXPECT_EQ(FindHelpFile(working, program), working + "/veltrano.HLP");
    put(installed);
    EXPECT_EQ(FindHelpFile(working, program), installed);
    put(program + "/veltrano.HLP");
    EXPECT_EQ(FindHelpFile(working, program), program + "/veltrano.HLP");
    put(working + "/veltrano.HLP");
    EXPECT_EQ(FindHelpFile(working, program), working + "/veltrano.HLP");
}

} // namespace
