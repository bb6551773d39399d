/*
 * Starts the program as a child process with an environment that holds PATH and what the table row
 * sets, then checks how it ended and what it wrote. The rows cover displays that are unset, empty
 * or out of reach, and command lines that are answered without a window. Each row gives the exit
 * code, the beginning of standard output and the whole of standard error.
 */
#include "CaseName.h"
#include "ChildProcess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The program started as from a terminal with no desktop: only what the row sets.
struct StartCase {
    const char* name;
    QStringList environment; // NAME=value
    QStringList arguments;
    // 0 where the command line was answered, 1 where a display was needed and not there, 2 for a
    // wrong command line.
    int exitCode;
    // Compared as a beginning, so an empty text accepts whatever was written.
    const char* outBegins;
    // Compared whole, so an empty text means that nothing may be written there.
    const char* err;
};

using CaseTable::PrintTo;

class NoDisplay : public ::testing::TestWithParam<StartCase> {};

TEST_P(NoDisplay, SaysWhatIsMissingInSlovenianOrAnswersWithoutAWindow)
{
    const StartCase& c = GetParam();
    // Starts empty, so the DISPLAY of the session that runs the tests does not reach the program.
    QProcessEnvironment environment;
    environment.insert("PATH", QProcessEnvironment::systemEnvironment().value("PATH"));
    // Splits at the first =, and the value keeps later ones. "DISPLAY=" gives a variable that is
    // set but empty, which is not the same as an unset one.
    for (const QString& pair : c.environment) environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    QProcess veltrano;
    DieWithTest(veltrano);
    veltrano.setProcessEnvironment(environment);
    veltrano.start(VELTRANO_BIN, c.arguments);
    ASSERT_TRUE(veltrano.waitForFinished(30000));
    // A program that was aborted has no exit code of its own, so the comparison of codes counts
    // only together with this one.
    EXPECT_EQ(veltrano.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(veltrano.exitCode(), c.exitCode);
    const std::string out = QString::fromUtf8(veltrano.readAllStandardOutput()).toStdString();
    EXPECT_EQ(out.substr(0, std::string(c.outBegins).size()), c.outBegins) << out;
    EXPECT_EQ(QString::fromUtf8(veltrano.readAllStandardError()).toStdString(), c.err);
}

// Shared by the rows with unset and with empty variables: both have to be told the same.
const char* const kNoDisplayAtAll =
    "veltrano: program potrebuje grafično namizje, ki ga ni (spremenljivki DISPLAY in WAYLAND_DISPLAY nista "
    "nastavljeni).\nZaženite ga na namizju ali na navideznem zaslonu, na primer:\n  xvfb-run -a veltrano\n";

// In the X11 row a Wayland display is named, but QT_QPA_PLATFORM asks for xcb, so the message
// speaks of DISPLAY alone.
INSTANTIATE_TEST_SUITE_P(
    Table, NoDisplay,
    ::testing::Values(
        StartCase{"NoDisplayAtAll", {}, {"--start-and-quit", "--database", "vt.mdb"}, 1, "", kNoDisplayAtAll},
        StartCase{"EmptyDisplays", {"DISPLAY=", "WAYLAND_DISPLAY="}, {}, 1, "", kNoDisplayAtAll},
        StartCase{"X11AskedForWithoutItsDisplay",
                  {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0"},
                  {},
                  1,
                  "",
                  "veltrano: program potrebuje grafično namizje, ki ga ni (spremenljivka DISPLAY ni nastavljena).\n"
                  "Zaženite ga na namizju ali na navideznem zaslonu, na primer:\n  xvfb-run -a veltrano\n"},
        // No server answers on this display: Qt's own abort is replaced.
        StartCase{"DisplayThatIsNotThere",
                  {"DISPLAY=:4711"},
                  {"--start-and-quit"},
                  1,
                  "",
                  "veltrano: program ne more odpreti okna, ker zaslon »:4711« ni dosegljiv.\n"
                  "Zaženite ga na namizju ali na navideznem zaslonu, na primer:\n  xvfb-run -a veltrano\n"},
        StartCase{"VersionWithoutDisplay", {}, {"--version"}, 0, "Veltrano 0.99b\n", ""},
        StartCase{"HelpWithoutDisplay", {}, {"--help"}, 0, "Uporaba: veltrano [--database PATH]", ""},
        StartCase{"WrongCommandLineWithoutDisplay",
                  {},
                  {"--databse"},
                  2,
                  "",
                  "veltrano: Neznana možnost: databse\nUporaba: veltrano [--database PATH] [--start-and-quit] | "
                  "--version | --help\n  --database PATH   uporabi bazo v datoteki PATH (nastavitve strežnika so v\n"
                  "                    veltrano.ini v isti mapi) ali bazo na strežniku PostgreSQL,\n"
                  "                    npr. postgresql://UPORABNIK@STREŽNIK/BAZA\n"
                  "  --version         izpiši različico programa\n"
                  "  --help            izpiši to pomoč\n"
                  "  --start-and-quit  zaženi program in ga takoj končaj (preizkus namestitve)\n"
                  "Brez --database program išče vt.mdb v delovni mapi, nato bazo, izbrano ob\n"
                  "prejšnjem zagonu, nato v mapi s podatki uporabnika.\n"
                  "Program potrebuje grafično namizje; brez njega: xvfb-run -a veltrano\n"}),
    CaseName());

} // namespace
