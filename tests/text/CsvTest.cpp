/*
 * Pins down how CSV bytes become rows and rows become bytes, mostly through tables of cases that
 * share one test body. Reading is checked for the encoding, separator and fields found, and for
 * the exact Slovenian message of the CsvError thrown when the input cannot be read. Writing is
 * checked byte for byte and then fed back to the reader, so the two sides must agree on quoting
 * and on the apostrophe put before formulas. The tests that touch the disk each make a fresh
 * temporary folder and use POSIX calls for pipes, permissions and the umask.
 */
#include "text/CsvError.h"
#include "text/CsvReader.h"
#include "text/CsvWriter.h"
#include "CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <ostream>

namespace {

// One input and what the reader must conclude from it. ReadCsv gets the bytes and nothing else, so
// encoding and separator have to be worked out from them. Where the bytes settle neither, as in an
// empty file or a single column of plain ASCII, the table expects Utf8 and a semicolon.
struct ReadCase {
    const char* name;
    // The file as it lies on disk. The table splits a literal after a hex escape when the next
    // letter is itself a hex digit: without the split, \xBD followed by "an" would be read as the
    // one escape \xBDa.
    QByteArray bytes;
    CsvEncoding encoding;
    char16_t separator;
    // Every row expected, the headings included as row 0; a blank line in the input adds none.
    QList<QStringList> rows;
};

using CaseTable::PrintTo;

class CsvReadCases : public ::testing::TestWithParam<ReadCase> {};

// Checks three results of one read. In Windows1250SemicolonNoLastLineEnd the byte 8E cannot begin
// a UTF-8 character, so the text must be taken as Windows-1250, where 8E is Ž; the last row counts
// although no line end follows it.
TEST_P(CsvReadCases, FindsEncodingSeparatorAndFields)
{
    const CsvTable table = ReadCsv(GetParam().bytes);
    // EXPECT rather than ASSERT, so that a wrong encoding still lets the separator and rows it led
    // to be reported.
    EXPECT_EQ(table.encoding, GetParam().encoding);
    EXPECT_EQ(table.separator, QChar(GetParam().separator));
    EXPECT_EQ(table.rows, GetParam().rows);
}

// "Čeh Žan" in the three encodings: UTF-8 C4 8C / C5 BD, Windows-1250 C8 / 8E.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvReadCases,
    ::testing::Values(
        ReadCase{"Utf8Semicolon",
                 QByteArray("Ime;Priimek\r\n\xC5\xBD"
                            "an;\xC4\x8C"
                            "eh\r\n"),
                 CsvEncoding::Utf8,
                 u';',
                 {{"Ime", "Priimek"}, {QStringLiteral("Žan"), QStringLiteral("Čeh")}}},
        ReadCase{"Utf8BomComma",
                 QByteArray("\xEF\xBB\xBFIme,Priimek\n\xC5\xBD"
                            "an,\xC4\x8C"
                            "eh\n"),
                 CsvEncoding::Utf8WithBom,
                 u',',
                 {{"Ime", "Priimek"}, {QStringLiteral("Žan"), QStringLiteral("Čeh")}}},
        ReadCase{"Windows1250Tab",
                 QByteArray("Ime\tPriimek\r\n\x8E"
                            "an\t\xC8"
                            "eh\r\n"),
                 CsvEncoding::Windows1250,
                 u'\t',
                 {{"Ime", "Priimek"}, {QStringLiteral("Žan"), QStringLiteral("Čeh")}}},
        ReadCase{"Windows1250SemicolonNoLastLineEnd",
                 QByteArray("Ime;Razred\r\n\x8E"
                            "an;7.a"),
                 CsvEncoding::Windows1250,
                 u';',
                 {{"Ime", "Razred"}, {QStringLiteral("Žan"), "7.a"}}},
        ReadCase{"QuotedSemicolonQuoteAndLineBreak",
                 QByteArray("Ime;Opomba\r\n\"Ana; Marija\";\"rekla je \"\"ja\"\"\r\nin \"\"ne\"\"\"\r\nBor;x\r\n"),
                 CsvEncoding::Utf8,
                 u';',
                 {{"Ime", "Opomba"}, {"Ana; Marija", "rekla je \"ja\"\r\nin \"ne\""}, {"Bor", "x"}}},
        ReadCase{"QuotedCommaInCommaFile",
                 QByteArray("Ime,Priimek\n\"Novak, ml.\",Jan\n"),
                 CsvEncoding::Utf8,
                 u',',
                 {{"Ime", "Priimek"}, {"Novak, ml.", "Jan"}}},
        ReadCase{"QuotedTabInTabFile",
                 QByteArray("A\tB\n\"x\ty\"\tz\n"),
                 CsvEncoding::Utf8,
                 u'\t',
                 {{"A", "B"}, {"x\ty", "z"}}},
        ReadCase{"CommasInsideSemicolonFileStayInTheField",
                 QByteArray("Ime;Priimek;Razred\nAna, Bor;Novak;7.a\n"),
                 CsvEncoding::Utf8,
                 u';',
                 {{"Ime", "Priimek", "Razred"}, {"Ana, Bor", "Novak", "7.a"}}},
        ReadCase{"BlankLinesGiveNoRow",
                 QByteArray("A;B\r\n\r\n1;2\r\n\r\n"),
                 CsvEncoding::Utf8,
                 u';',
                 {{"A", "B"}, {"1", "2"}}},
        ReadCase{
            "EmptyFieldsKept", QByteArray("A;B;C\n;;3\n"), CsvEncoding::Utf8, u';', {{"A", "B", "C"}, {"", "", "3"}}},
        ReadCase{"BlanksAroundUnquotedTrimmedInsideKept",
                 QByteArray("A;B\n  041 123 456 ; x\n"),
                 CsvEncoding::Utf8,
                 u';',
                 {{"A", "B"}, {"041 123 456", "x"}}},
        ReadCase{"OneColumn", QByteArray("Ime\nAna\n"), CsvEncoding::Utf8, u';', {{"Ime"}, {"Ana"}}},
        ReadCase{"EmptyFile", QByteArray(), CsvEncoding::Utf8, u';', {}}),
    CaseName());

// Input that must be refused, with the whole message, so a change of wording or of the line number
// fails the case.
struct FaultCase {
    const char* name;
    // Bytes that contain zeros need their length given, as 12 for the UTF-16 text and 8 for the
    // workbook; without it QByteArray would stop at the first zero.
    QByteArray bytes;
    const char* message;
};

class CsvFaultCases : public ::testing::TestWithParam<FaultCase> {};

// Only CsvError is caught here; an exception of another type leaves the body and is reported by
// GoogleTest as a failure.
TEST_P(CsvFaultCases, IsAnErrorThatSaysWhatToDo)
{
    try {
        ReadCsv(GetParam().bytes);
        // FAIL records the failure and returns from the test, so bytes that are read without an
        // error cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const CsvError& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().message));
    }
}

// Two kinds of refusal: a misplaced or unclosed quote gives a message with its line, while input
// that is not text in a known encoding gives one message without a line, the same for UTF-16 and
// for a workbook.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvFaultCases,
    ::testing::Values(
        FaultCase{"NeverClosed", QByteArray("A;B\n1;2\n\"open;x\n"),
                  "Datoteka CSV ni pravilna: v vrstici 3 je narekovaj na napačnem mestu ali ni zaprt."},
        FaultCase{"QuoteInsideUnquotedField", QByteArray("A;B\nAna \"Ani\";x\n"),
                  "Datoteka CSV ni pravilna: v vrstici 2 je narekovaj na napačnem mestu ali ni zaprt."},
        FaultCase{"Utf16Text", QByteArray("\xFF\xFEI\0m\0e\0\r\0\n\0", 12),
                  "Datoteka ni besedilo CSV v UTF-8 ali Windows-1250; v preglednici jo shranite kot »CSV UTF-8«."},
        FaultCase{"Workbook", QByteArray("PK\x03\x04\x14\0\x06\0", 8),
                  "Datoteka ni besedilo CSV v UTF-8 ali Windows-1250; v preglednici jo shranite kot »CSV UTF-8«."},
        FaultCase{"TextAfterClosingQuote", QByteArray("A,B\nx,y\n\"Ana\" B,x\n"),
                  "Datoteka CSV ni pravilna: v vrstici 3 je narekovaj na napačnem mestu ali ni zaprt."}),
    CaseName());

// Compares only the start of the message, up to the colon; the reason that follows is pinned by
// the ReadMissing case of CsvFileFaultCases.
TEST(CsvRead, MissingFileNamesFileAndReason)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("ni.csv");
    try {
        ReadCsvFile(path);
        FAIL() << "no error";
    } catch (const CsvError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Datoteke %1 ni mogoče odpreti: ").arg(path)))
            << error.Message().toStdString();
    }
}

// A path to read or write and the reason expected for it. FOLDER in a reason stands for the full
// path of the folder "ni", which is known only once the temporary folder has been made.
struct FileFaultCase {
    const char* name;
    const char* file; // inside a fresh folder that holds the folder "mapa"
    // Picks both the call and the verb of the message: true is WriteCsvFile with "zapisati", false
    // is ReadCsvFile with "odpreti".
    bool write;
    const char* reason; // after "Datoteke PATH ni mogoče odpreti|zapisati: "
};

class CsvFileFaultCases : public ::testing::TestWithParam<FileFaultCase> {};

TEST_P(CsvFileFaultCases, SayWhyInSlovenian)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("mapa"));
    // Nobody holds the other end of this pipe, so an ordinary blocking open for writing would wait
    // without end. WriteOverAPipe can finish only if the writer notices what the path is without
    // such an open.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("cev")).constData(), 0600), 0);
    const QString path = folder.filePath(GetParam().file);
    QString reason = QString::fromUtf8(GetParam().reason);
    // Only WriteIntoMissingFolder contains FOLDER; the other reasons pass through unchanged.
    reason.replace("FOLDER", QDir::toNativeSeparators(folder.filePath("ni")));
    const QString verb = GetParam().write ? QStringLiteral("zapisati") : QStringLiteral("odpreti");
    try {
        if (GetParam().write) WriteCsvFile(path, {{"A"}});
        else ReadCsvFile(path);
        FAIL() << "no error";
    } catch (const CsvError& error) {
        // The form of arg that takes all three texts fills the places in one pass, so a percent
        // sign and digit inside the path would not be mistaken for a place to fill.
        EXPECT_EQ(error.Message(), QStringLiteral("Datoteke %1 ni mogoče %2: %3").arg(path, verb, reason));
    }
    // The pipe is written to by nobody and replaced by nothing.
    EXPECT_FALSE(QFileInfo(folder.filePath("cev")).isFile());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvFileFaultCases,
    ::testing::Values(FileFaultCase{"ReadMissing", "ni.csv", false, "datoteka ne obstaja."},
                      FileFaultCase{"ReadFolder", "mapa", false, "to je mapa, ne datoteka."},
                      FileFaultCase{"WriteFolder", "mapa", true, "to je mapa, ne datoteka."},
                      FileFaultCase{"WriteOverAPipe", "cev", true,
                                    "to ni navadna datoteka (naprava ali cev); izberite drugo ime."},
                      FileFaultCase{"WriteIntoMissingFolder", "ni/ucenci.csv", true, "mapa FOLDER ne obstaja."}),
    CaseName());

// Rows and the exact bytes they are written as. Both tests below run over the same table, so a
// case added here must also survive being read back.
struct WriteCase {
    const char* name;
    QList<QStringList> rows;
    // The whole output: byte order mark first, and a line end after the last row too.
    QByteArray bytes;
};

class CsvWriteCases : public ::testing::TestWithParam<WriteCase> {};

// A field is quoted when it holds a semicolon, a quote or a line break, or has a blank at either
// end. The blanks need it because the reader trims around unquoted fields: "b " written bare would
// come back as "b".
TEST_P(CsvWriteCases, WritesBomSemicolonsAndQuotesOnlyWhereNeeded)
{
    EXPECT_EQ(WriteCsv(GetParam().rows), GetParam().bytes);
}

// Whatever the writer adds, the reader must take away again, and no more. The field '=1 is written
// as ''=1 and loses one apostrophe on the way back, while 'Ana is written as it is and keeps its
// own. The row a,b;c has one comma and one semicolon, so the rows match only if the reader settles
// on the semicolon.
TEST_P(CsvWriteCases, ReadsBackUnchanged)
{
    const CsvTable table = ReadCsv(WriteCsv(GetParam().rows));
    EXPECT_EQ(table.encoding, CsvEncoding::Utf8WithBom);
    EXPECT_EQ(table.rows, GetParam().rows);
}

// Where a field needs both, the apostrophe stands inside the quotes, as in FormulaEquals; +cmd and
// the like need no quotes and get the apostrophe alone. The character counts only at the start of
// a field, or after apostrophes that start it, so a=b stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvWriteCases,
    ::testing::Values(
        WriteCase{"Plain",
                  {{"Ime", "Priimek"}, {QStringLiteral("Žan"), QStringLiteral("Čeh")}},
                  QByteArray("\xEF\xBB\xBFIme;Priimek\r\n\xC5\xBD"
                             "an;\xC4\x8C"
                             "eh\r\n")},
        WriteCase{"Separator", {{"a;b", "c"}}, QByteArray("\xEF\xBB\xBF\"a;b\";c\r\n")},
        WriteCase{"Quotes", {{"rekla \"ja\"", "c"}}, QByteArray("\xEF\xBB\xBF\"rekla \"\"ja\"\"\";c\r\n")},
        WriteCase{
            "LineBreaks", {{"vrsta\r\nvrsta", "x\ny"}}, QByteArray("\xEF\xBB\xBF\"vrsta\r\nvrsta\";\"x\ny\"\r\n")},
        WriteCase{"BlanksAtTheEnds", {{" a", "b "}}, QByteArray("\xEF\xBB\xBF\" a\";\"b \"\r\n")},
        WriteCase{"CommaAndTabNeedNoQuotes",
                  {{"a,b", "c"}},
                  QByteArray("\xEF\xBB\xBF"
                             "a,b;c\r\n")},
        WriteCase{"EmptyFields",
                  {{"a", "", ""}},
                  QByteArray("\xEF\xBB\xBF"
                             "a;;\r\n")},
        // A spreadsheet runs a cell that begins with any of these; an apostrophe makes it text.
        WriteCase{"FormulaEquals",
                  {{"=HYPERLINK(\"http://x\";\"klik\")"}},
                  QByteArray("\xEF\xBB\xBF\"'=HYPERLINK(\"\"http://x\"\";\"\"klik\"\")\"\r\n")},
        WriteCase{"FormulaPlus", {{"+cmd|' /C calc'!A0"}}, QByteArray("\xEF\xBB\xBF'+cmd|' /C calc'!A0\r\n")},
        WriteCase{"FormulaMinus", {{"-1+1"}}, QByteArray("\xEF\xBB\xBF'-1+1\r\n")},
        WriteCase{"FormulaAt", {{"@SUM(1)"}}, QByteArray("\xEF\xBB\xBF'@SUM(1)\r\n")},
        WriteCase{"FormulaTab", {{"\t=1"}}, QByteArray("\xEF\xBB\xBF\"'\t=1\"\r\n")},
        WriteCase{"FormulaCarriageReturn", {{"\r=1"}}, QByteArray("\xEF\xBB\xBF\"'\r=1\"\r\n")},
        WriteCase{"FormulaCharacterInsideIsLeft",
                  {{"Ana-Marija", "a=b"}},
                  QByteArray("\xEF\xBB\xBF"
                             "Ana-Marija;a=b\r\n")},
        WriteCase{"ApostropheOfItsOwnBeforeAFormula", {{"'=1"}}, QByteArray("\xEF\xBB\xBF''=1\r\n")},
        WriteCase{"ApostropheOfItsOwnBeforeText", {{"'Ana", "'"}}, QByteArray("\xEF\xBB\xBF'Ana;'\r\n")}),
    CaseName());

struct SpreadsheetCase {
    const char* name;
    QByteArray bytes; // a row after the headings, as a spreadsheet saves it
    // The only field the row must give, after the apostrophe has been dropped or kept.
    QString field;
};

class CsvSpreadsheetCases : public ::testing::TestWithParam<SpreadsheetCase> {};

// The first apostrophe goes only if a formula character follows it, directly or after further
// apostrophes. So '''=x becomes ''=x, losing one of three, but '' stays because nothing follows,
// and O'=Brien stays because its apostrophe is not at the start.
TEST_P(CsvSpreadsheetCases, DropsOneApostropheOnlyBeforeAFormula)
{
    // In BeforeTab the file holds a tab and no semicolon, yet the tab must stay in the field and
    // not be taken for the separator.
    const CsvTable table = ReadCsv("Ime\r\n" + GetParam().bytes + "\r\n");
    // ASSERT, because rows[1] below would be out of range if the row were missing.
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows[1], QStringList{GetParam().field});
}

INSTANTIATE_TEST_SUITE_P(Table, CsvSpreadsheetCases,
                         ::testing::Values(SpreadsheetCase{"BeforeEquals", "'=1+1", "=1+1"},
                                           SpreadsheetCase{"BeforePlus", "'+386 41 234567", "+386 41 234567"},
                                           SpreadsheetCase{"BeforeMinus", "'-Ana", "-Ana"},
                                           SpreadsheetCase{"BeforeAt", "'@x", "@x"},
                                           SpreadsheetCase{"BeforeTab", "'\tx", "\tx"},
                                           SpreadsheetCase{"BeforeApostrophesAndAFormula", "'''=x", "''=x"},
                                           SpreadsheetCase{"BeforeALetter", "'Ana", "'Ana"},
                                           SpreadsheetCase{"AloneStays", "'", "'"},
                                           SpreadsheetCase{"TwoAloneStay", "''", "''"},
                                           SpreadsheetCase{"InsideStays", "O'=Brien", "O'=Brien"}),
                         CaseName());

// Pupils' names and their parents' numbers: only the owner may read the file,
// whether it is new or replaces one that others could read.
TEST(CsvWrite, FileIsTheOwnersAloneAlsoWhenItReplacesOne)
{
    QTemporaryDir folder;
    const QString fresh = folder.filePath("nova.csv");
    const QString replaced = folder.filePath("stara.csv");
    QFile old(replaced);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("staro\r\n");
    old.close();
    // Sets the mode outright, whatever umask was in force when the file was created, so the file
    // about to be replaced really is open to others.
    ASSERT_EQ(chmod(QFile::encodeName(replaced).constData(), 0666), 0);
    // With no umask, the mode found later is the writer's own doing. A mask of 077 would turn 0666
    // into 0600 and hide a writer that asks for too much.
    const mode_t umaskBefore = umask(0);
    WriteCsvFile(fresh, {{"A"}});
    WriteCsvFile(replaced, {{"B"}});
    // The umask belongs to the whole process, so it is put back before the assertions, which can
    // leave the test early.
    umask(umaskBefore);
    for (const QString& path : {fresh, replaced}) {
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
        // The mask 0777 keeps the permission bits and drops the file type that st_mode also holds.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << path.toStdString();
    }
    // The old line "staro" must be gone: the new content replaces the old and is not added to it.
    EXPECT_EQ(ReadCsvFile(replaced).rows, (QList<QStringList>{{"B"}}));
}

TEST(CsvWrite, FileIsWrittenWholeOrAnErrorNamesIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("ucenci.csv");
    WriteCsvFile(path, {{"A"}, {"1"}});
    EXPECT_EQ(ReadCsvFile(path).rows, (QList<QStringList>{{"A"}, {"1"}}));

    // The folder "ni" was never made, and the writer must report that rather than create it.
    const QString unreachable = folder.filePath("ni/ucenci.csv");
    try {
        WriteCsvFile(unreachable, {{"A"}});
        FAIL() << "no error";
    } catch (const CsvError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Datoteke %1 ni mogoče zapisati: ").arg(unreachable)));
    }
}

} // namespace
