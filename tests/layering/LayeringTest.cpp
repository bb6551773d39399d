/*
 * Runs FloorViolations over a small source tree built in a temporary folder and over the real tree
 * at VT_SOURCE_DIR. The fixture writes a page with a floors table and a few files that obey it; a
 * test then alters that tree, or leaves it alone, and compares the returned faults in full, so
 * their wording and order count too. A page without the table must throw rather than return a
 * fault.
 */
#include "FloorCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The page's table, cut down to three floors, for trees made by the tests.
const char* const kSmallPage = R"(# A house

## The floors

| Folder | Floor | Library | May include |
|---|---|---|---|
| `src/text` | 1 | veltrano_core | — |
| `src/data` | 2 | veltrano_core | `text` |
| `src/shell` | 3 | veltrano_windows | `text`, `data` |
| `tools/vt-newdb` | tool | vt-newdb | `text`, `data` |

## Another section

| `src/shell` | 9 | not the table | `nothing` |
)";

// As std::string, which a failed expectation prints as text.
std::vector<std::string> Lines(const QStringList& faults)
{
    std::vector<std::string> lines;
    for (const QString& fault : faults) {
        lines.push_back(fault.toStdString());
    }
    return lines;
}

// Creates missing folders and replaces a file already there, which lets a test overwrite what
// SetUp wrote. It returns void because the ASSERT macros need that; a failed one leaves only this
// function.
void Write(const QDir& tree, const QString& path, const QByteArray& text)
{
    ASSERT_TRUE(tree.mkpath(QFileInfo(tree.filePath(path)).path()));
    QFile file(tree.filePath(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class SmallTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Write(m_tree, "docs/architecture.md", kSmallPage);
        Write(m_tree, "src/text/Trim.h", "#pragma once\n");
        Write(m_tree, "src/data/Query.h", "#pragma once\n#include \"text/Trim.h\"\n");
        // The neighbour and the two includes that lead to no file of the tree must all pass
        // without a fault.
        Write(m_tree, "src/data/Query.cpp", "#include \"Query.h\"\n#include <QString>\n#include \"Generated.h\"\n");
        Write(m_tree, "src/shell/MainUnit.h", "#pragma once\n#include \"data/Query.h\"\n");
        Write(m_tree, "tools/vt-newdb/main.cpp", "#include \"data/Query.h\"\n");
    }

    QTemporaryDir m_dir;
    // Takes its path from m_dir, so it has to be declared after it.
    QDir m_tree{m_dir.path()};
};

} // namespace

TEST_F(SmallTree, KeepsItsFloors)
{
    EXPECT_EQ(Lines(FloorViolations(m_tree.path())), std::vector<std::string>());
}

TEST_F(SmallTree, AnIncludeUpwardOrSidewaysIsNamedWithItsLine)
{
    Write(m_tree, "src/data/Query.cpp", "#include \"Query.h\"\n\n#include \"shell/MainUnit.h\"\n");
    Write(m_tree, "src/text/Trim.cpp", "#include \"../data/Query.h\"\n");
    Write(m_tree, "tools/vt-newdb/main.cpp", "#include \"shell/MainUnit.h\"\n");

    EXPECT_EQ(Lines(FloorViolations(m_tree.path())),
              std::vector<std::string>({
                  "src/data/Query.cpp:3: includes shell/MainUnit.h (src/shell), which src/data may not use",
                  "src/text/Trim.cpp:1: includes ../data/Query.h (src/data), which src/text may not use",
                  "tools/vt-newdb/main.cpp:1: includes shell/MainUnit.h (src/shell), which tools/vt-newdb may not use",
              }));
}

TEST_F(SmallTree, AFolderOutsideTheTableAndARowWithoutAFolderAreNamed)
{
    Write(m_tree, "src/extra/Thing.h", "#pragma once\n");
    // Takes the folder away but leaves its table row, the reverse of src/extra.
    ASSERT_TRUE(QDir(m_tree.filePath("tools/vt-newdb")).removeRecursively());

    EXPECT_EQ(Lines(FloorViolations(m_tree.path())),
              std::vector<std::string>({
                  "the floors table names tools/vt-newdb, which is not in the tree",
                  "src/extra/Thing.h: lies in no folder of the floors table",
              }));
}

TEST_F(SmallTree, APageWithoutTheTableFailsTheCheck)
{
    Write(m_tree, "docs/architecture.md", "# A house\n\n## Floors, renamed\n");
    EXPECT_THROW(FloorViolations(m_tree.path()), std::runtime_error);
}

TEST(Floors, TheTreeKeepsTheFloorsOfItsArchitecturePage)
{
    // Comparing with an empty list makes a failure print the offending includes themselves.
    EXPECT_EQ(Lines(FloorViolations(QStringLiteral(VT_SOURCE_DIR))), std::vector<std::string>());
}
