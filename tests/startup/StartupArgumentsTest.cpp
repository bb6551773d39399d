/*
 * Checks how the command line becomes a StartupArguments value, one table row per command line.
 * Each row states all four results, so a rejected line must also leave the path empty and both
 * flags false.
 */
#include "startup/StartupArguments.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    const char* databasePath;
    bool version;
    bool startAndQuit;
    // Empty when the line is accepted; otherwise the exact Slovenian text.
    const char* error;
};

class StartupArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(StartupArgumentsTest, ReadsWhatTheCommandLineAsks)
{
    const ArgumentsCase& c = GetParam();
    // The program's name goes first, as in a real argument list, so the rows hold only what
    // follows it.
    const StartupArguments parsed = StartupArguments::Parse(QStringList{"veltrano"} + c.arguments);
    EXPECT_EQ(parsed.databasePath, c.databasePath);
    EXPECT_EQ(parsed.showVersion, c.version);
    EXPECT_EQ(parsed.startAndQuit, c.startAndQuit);
    EXPECT_EQ(parsed.error, QString::fromUtf8(c.error));
}

// Each list element is one argument, so the path with spaces needs no quotes. A missing path and
// an empty one after the equals sign give the same error.
INSTANTIATE_TEST_SUITE_P(
    Lines, StartupArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"Nothing", {}, "", false, false, ""},
        ArgumentsCase{"Database", {"--database", "/sola/vt.mdb"}, "/sola/vt.mdb", false, false, ""},
        ArgumentsCase{
            "DatabaseWithEquals", {"--database=mapa s presledki/vt.mdb"}, "mapa s presledki/vt.mdb", false, false, ""},
        ArgumentsCase{"Version", {"--version"}, "", true, false, ""},
        ArgumentsCase{"Check", {"--start-and-quit", "--database", "x.mdb"}, "x.mdb", false, true, ""},
        ArgumentsCase{"DatabaseWithoutPath", {"--database"}, "", false, false, "--database potrebuje pot do datoteke."},
        ArgumentsCase{"EmptyPath", {"--database="}, "", false, false, "--database potrebuje pot do datoteke."},
        ArgumentsCase{"Unknown", {"--zbrisi-vse"}, "", false, false, "Neznana možnost: zbrisi-vse"},
        ArgumentsCase{"PathWithoutOption", {"vt.mdb"}, "", false, false, "Neznan argument: vt.mdb"}),
    CaseName());

} // namespace
