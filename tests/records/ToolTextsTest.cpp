// What the command-line tools say, in Slovenian from the first line on.
#include "CaseName.h"
#include "ChildProcess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One run of a tool. The path is swapped for "@" both ways, in the arguments and in the expected
// lines, so the table does not depend on the folder's name.
struct ToolTextCase {
    const char* name;
    const char* tool;      // "newdb" or "students"
    QStringList arguments; // "@" stands for a path in a fresh folder
    bool pathExists;       // the path is made (empty) before the run
    int exitCode;
    const char* firstOut; // the first line of the standard output; "" for none
    const char* firstErr; // the first line of the standard error; "" for none
};

using CaseTable::PrintTo;

// Help that was asked for goes to standard output with code 0; the same usage line after a wrong
// call goes to standard error with a code other than 0.
const ToolTextCase kToolTextCases[] = {
    {"NewdbHelp", "newdb", {"--help"}, false, 0, "Uporaba: vt-newdb [--demo] POT", ""},
    {"NewdbWithoutPath", "newdb", {}, false, 2, "", "Uporaba: vt-newdb [--demo] POT"},
    {"NewdbMakesADatabase", "newdb", {"@"}, false, 0, "Nova baza je v datoteki @.", ""},
    {"NewdbNeverOverwrites", "newdb", {"@"}, true, 1, "", "vt-newdb: Datoteka »@« že obstaja; ne bo prepisana."},
    {"NewdbNeverOverwritesSettings",
     "newdb",
     {"--settings", "@"},
     true,
     1,
     "",
     "vt-newdb: Datoteka »@« že obstaja; ne bo prepisana."},
    {"NewdbWritesSettings", "newdb", {"--settings", "@"}, false, 0, "Nastavitve povezave so zapisane v @.", ""},
    {"StudentsHelp",
     "students",
     {"--help"},
     false,
     0,
     "Uporaba: vt-students import DATOTEKA [--database POT] [--dry-run] [--update] [--create-classes]",
     ""},
    {"StudentsUnknownCommand",
     "students",
     {"print", "@"},
     false,
     1,
     "",
     "Uporaba: vt-students import DATOTEKA [--database POT] [--dry-run] [--update] [--create-classes]"},
};

class ToolTextsTest : public testing::TestWithParam<ToolTextCase> {};

TEST_P(ToolTextsTest, SpeakSlovenian)
{
    const ToolTextCase& test = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("nova.mdb");
    if (test.pathExists) {
        // The inner block closes the file before the tool starts, so the tool meets an existing,
        // empty and closed file.
        QFile made(path);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    QStringList arguments;
    for (const QString& argument : test.arguments) arguments << (argument == "@" ? path : argument);
    QProcess tool;
    DieWithTest(tool);
    // Any name other than "newdb" starts the students tool.
    tool.start(QString::fromUtf8(QByteArray(test.tool) == "newdb" ? VT_NEWDB_BIN : VT_STUDENTS_BIN), arguments);
    // False when the tool could not start or still runs after 30 seconds; the exit code and output
    // would then mean nothing.
    ASSERT_TRUE(tool.waitForFinished(30000));
    const auto firstLine = [&path](const QByteArray& bytes) {
        // Takes the text before the first line break, or an empty string when nothing was written,
        // which matches "" in the table.
        return QString::fromUtf8(bytes).section(u'\n', 0, 0).replace(path, QStringLiteral("@"));
    };
    EXPECT_EQ(tool.exitCode(), test.exitCode);
    // The stream a case leaves empty is compared too, so a message on the wrong stream fails.
    EXPECT_EQ(firstLine(tool.readAllStandardOutput()), QString::fromUtf8(test.firstOut));
    EXPECT_EQ(firstLine(tool.readAllStandardError()), QString::fromUtf8(test.firstErr));
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolTextsTest, testing::ValuesIn(kToolTextCases), CaseName());

} // namespace
