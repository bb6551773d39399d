/*
 * Runs the vt-students program as a child process against throwaway databases and checks its exit
 * code, its two output streams and what the Student table holds afterwards. The import, erasure
 * and export cases share a fixture whose database already has one pupil: a test writes a CSV file
 * or names a pupil, runs a command, then reads the table back with a query of its own. The last
 * group passes no database path and arranges folders and environment variables instead, to see
 * which database gets picked. Exit code 1 stands for a command refused as a whole, 2 for a refused
 * row or a log line that was kept.
 */
#include "ChildProcess.h"
#include "HeldByAnotherProgram.h"
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/Query.h"
#include "CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Run() fills this by position, so the order of the fields matters. The two streams stay apart
// because row results are expected on one and errors on the other.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// A school with 7.a, where Ana Novak already is.
class VtStudents : public ::testing::Test {
protected:
    // Ana goes into a new database first, so she has key 1 and her class has ClassID 1; the tests
    // use both as plain numbers. Her row reads "Ana Novak 1 1 234567 0" in Stored().
    void SetUp() override { InsertStudent(db, {"Ana", "Novak", InsertClass(db, "7", "a", "Ana Kos")}); }

    // Each call truncates and rewrites the same ucenci.csv, so a test that needs two files at once
    // can't get them here. The QFile closes on return, which puts the bytes on disk before the
    // program is started.
    QString WriteFile(const QByteArray& bytes)
    {
        const QString path = db.Folder() + "/ucenci.csv";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) ADD_FAILURE() << "file not written";
        return path;
    }

    // Adds --database after the given arguments, so a command, its file and its options come
    // first. An empty database means the fixture's own; a test passes another path to see how a
    // missing one is reported.
    ToolRun Run(const QStringList& arguments, const QString& database = QString())
    {
        QProcess tool;
        DieWithTest(tool);
        tool.start(VT_STUDENTS_BIN, arguments + QStringList{"--database", database.isEmpty() ? db.Path() : database});
        // ADD_FAILURE rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. After a timeout the run goes on, and its exit code then means nothing.
        if (!tool.waitForFinished(30000)) ADD_FAILURE() << "vt-students did not finish";
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
                QString::fromUtf8(tool.readAllStandardError())};
    }

    // Puts the whole Student table into one string, rows in key order and joined by " | ", so a
    // single comparison catches an extra, missing or changed row. An empty phone number shows as
    // two spaces, as in "Jan Kos 1 1  0".
    QString Stored()
    {
        Query query(db.Podatki());
        // In SQL, joining text with NULL gives NULL, and group_concat skips NULLs, so a pupil with
        // NULL in one of these columns would drop out of the string. The inner query sorts the
        // rows before they are joined.
        query.SetSql(
            "SELECT group_concat(Row, ' | ') AS Rows FROM (SELECT Name || ' ' || Surname || ' ' || ClassID || ' '"
            " || FathersAreaCode || ' ' || FathersPhoneNum || ' ' || SendToFather AS Row FROM Student ORDER BY ID)");
        query.Open();
        return query.ReadText("Rows");
    }

    TempDatabase db;
};

// One import: the file's bytes, extra options, and the exit code, output and table expected
// afterwards. Row numbers in the output count the header as 1, so the first pupil is "vrstica 2".
struct FileCase {
    const char* name;
    // Raw bytes, because the cases differ in encoding as well as in separator. A literal is split
    // after an escape such as \xE8 when the next letter is a hex digit, or the compiler would read
    // that letter as part of the escape.
    QByteArray file;
    QStringList options;
    // One refused row makes this 2 even when other rows are written, and in a dry run too. A
    // skipped duplicate, or a pupil added without an unusable phone number, still gives 0.
    int exitCode;
    const char* out;
    // The father's area code is stored as a small number, not as dialled: 041 gives 4, +386 40
    // gives 3, 031 gives 2, and no number gives 1. The last digit is SendToFather: a new pupil
    // with a usable number gets 1, without one 0, while an update leaves Ana's 0 as it was.
    const char* stored;
};

using CaseTable::PrintTo;

// VtStudents already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class VtStudentsFiles : public VtStudents, public ::testing::WithParamInterface<FileCase> {};

// The output alone proves nothing about the database, as a dry run also prints "dodan". That is
// why the table is compared as well.
TEST_P(VtStudentsFiles, PrintsEachRowAndTheSummaryAndWritesAsItSays)
{
    const FileCase& c = GetParam();
    const ToolRun run = Run(QStringList{"import", WriteFile(c.file)} + c.options);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), c.out);
    EXPECT_EQ(Stored().toStdString(), c.stored);
}

// Windows-1250: Č C8, Ž 8E, š 9A.
INSTANTIATE_TEST_SUITE_P(
    Table, VtStudentsFiles,
    ::testing::Values(
        FileCase{
            "Utf8BomSemicolonQuoted",
            QByteArray("\xEF\xBB\xBFIme;Priimek;Razred;Telefon očeta\r\n\"Žan\";\"Čeh; ml.\";7.a;\"041 234 567\"\r\n"),
            {},
            0,
            "vrstica 2: dodan\nDodanih: 1, posodobljenih: 0, preskočenih: 0, zavrnjenih: 0.\n",
            "Ana Novak 1 1 234567 0 | Žan Čeh; ml. 1 4 234567 1"},
        FileCase{"Utf8CommaWithQuoteAndLineBreak",
                 QByteArray("Ime,Priimek,Razred,Ime in Priimek očeta\n\"Eva \"\"Evica\"\"\",Lah,7a,\"Jan\nLah\"\n"),
                 {},
                 0,
                 "vrstica 2: dodan\nDodanih: 1, posodobljenih: 0, preskočenih: 0, zavrnjenih: 0.\n",
                 "Ana Novak 1 1 234567 0 | Eva \"Evica\" Lah 1 1  0"},
        FileCase{"Windows1250Tab",
                 QByteArray("Ime\tPriimek\tRazred\tTelefon o\xE8"
                            "eta\n\x8E"
                            "an\t\xC8"
                            "eh\t7. a\t+386 40 234 567\n"),
                 {},
                 0,
                 "vrstica 2: dodan\nDodanih: 1, posodobljenih: 0, preskočenih: 0, zavrnjenih: 0.\n",
                 "Ana Novak 1 1 234567 0 | Žan Čeh 1 3 234567 1"},
        FileCase{"SomeRefusedOthersWritten",
                 QByteArray("Ime;Priimek;Razred\nЖан;Kos;7.a\nJan;Kos;7.a\nJan;Kos;8.a\n"),
                 {},
                 2,
                 "vrstica 2: zavrnjen (ime »Жан« ima znak »Ж«, ki ga Windows-1250 ne more zapisati)\nvrstica 3: dodan\n"
                 "vrstica 4: zavrnjen (razreda 8.a ni)\nDodanih: 1, posodobljenih: 0, preskočenih: 0, zavrnjenih: 2.\n",
                 "Ana Novak 1 1 234567 0 | Jan Kos 1 1  0"},
        FileCase{"ClassesMadeOnRequest",
                 QByteArray("Ime;Priimek;Razred\nJan;Kos;8a\n"),
                 {"--create-classes"},
                 0,
                 "vrstica 2: dodan (nov razred 8.a)\nDodanih: 1, posodobljenih: 0, preskočenih: 0, zavrnjenih: 0.\n",
                 "Ana Novak 1 1 234567 0 | Jan Kos 2 1  0"},
        FileCase{"DuplicateSkipped",
                 QByteArray("Ime;Priimek;Razred;Telefon očeta\nAna;Novak;7.a;031 234 567\n"),
                 {},
                 0,
                 "vrstica 2: preskočen (v razredu 7.a že je)\nDodanih: 0, posodobljenih: 0, preskočenih: 1, "
                 "zavrnjenih: 0.\n",
                 "Ana Novak 1 1 234567 0"},
        FileCase{"DuplicateUpdated",
                 QByteArray("Ime;Priimek;Razred;Telefon očeta\nAna;Novak;7.a;031 234 567\n"),
                 {"--update"},
                 0,
                 "vrstica 2: posodobljen (v razredu 7.a že je)\nDodanih: 0, posodobljenih: 1, preskočenih: 0, "
                 "zavrnjenih: 0.\n",
                 "Ana Novak 1 2 234567 0"},
        FileCase{"DryRunWritesNothing",
                 QByteArray("Ime;Priimek;Razred\nJan;Kos;7.a\nЖан;Kos;7.a\n"),
                 {"--dry-run"},
                 2,
                 "vrstica 2: dodan\nvrstica 3: zavrnjen (ime »Жан« ima znak »Ж«, ki ga Windows-1250 ne more zapisati)\n"
                 "Preizkus: nič ni bilo zapisano.\n",
                 "Ana Novak 1 1 234567 0"},
        FileCase{"NumberThatFitsNot",
                 QByteArray("Ime;Priimek;Razred;Telefon očeta\nJan;Kos;7.a;041 12a 456\n"),
                 {},
                 0,
                 "vrstica 2: dodan (telefon očeta: številka »041 12a 456« ima znak »a«, ki ga v telefonski številki ne more "
                 "biti, uvožen bo prazen in brez pošiljanja)\nDodanih: 1, posodobljenih: 0, preskočenih: 0, zavrnjenih: 0.\n",
                 "Ana Novak 1 1 234567 0 | Jan Kos 1 1  0"}),
    CaseName());

// Four failures run against one database, and the single check of the table at the end covers them
// together.
TEST_F(VtStudents, NothingWrittenWhenTheFileOrTheDatabaseCannotBeUsed)
{
    const ToolRun missing = Run({"import", db.Folder() + "/ni.csv"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(
        missing.err.toStdString(),
        QStringLiteral("Datoteke %1/ni.csv ni mogoče odpreti: datoteka ne obstaja.\n").arg(db.Folder()).toStdString());

    // Surname is the column left out, and the message has to name it. WriteFile() puts this over
    // the same path that the next step rewrites with a good file.
    const ToolRun columns = Run({"import", WriteFile("Ime;Razred\nJan;7.a\n")});
    EXPECT_EQ(columns.exitCode, 1);
    EXPECT_EQ(columns.err.toStdString(),
              "V datoteki " + (db.Folder() + "/ucenci.csv").toStdString() + " ni stolpcev: Priimek.\n");

    const QString file = WriteFile("Ime;Priimek;Razred\nJan;Kos;7.a\n");
    // The CSV file is good here, so the failure can come from the database path alone; no row
    // result may be printed before it.
    const ToolRun noDatabase = Run({"import", file}, db.Folder() + "/ni.mdb");
    EXPECT_EQ(noDatabase.exitCode, 1);
    EXPECT_EQ(noDatabase.out.toStdString(), "");
    EXPECT_TRUE(noDatabase.err.startsWith(QStringLiteral("Nič ni bilo uvoženo: "))) << noDatabase.err.toStdString();

    // BEGIN IMMEDIATE takes SQLite's write lock but lets others read. The import can therefore
    // still look up classes and pupils, and fails when it writes.
    HeldByAnotherProgram other(db.Path(), "BEGIN IMMEDIATE");
    const ToolRun locked = Run({"import", file});
    // The lock has to last for the whole run, so it is released only once Run() has returned.
    other.Release();
    EXPECT_EQ(locked.exitCode, 1);
    // The row result is printed although the write then fails, so a caller must go by the exit
    // code and not by "dodan".
    EXPECT_EQ(locked.out.toStdString(), "vrstica 2: dodan\n");
    EXPECT_EQ(locked.err.toStdString(),
              "Nič ni bilo uvoženo: zapis ni uspel: Napaka v bazi podatkov: baza je zaklenjena, "
              "ker jo uporablja drug program; poskusite znova\n");
    EXPECT_EQ(Stored().toStdString(), "Ana Novak 1 1 234567 0");
}

// Ana's family and Bor's share the number the log holds a line to: the erasure
// leaves that line and says so with exit 2; a pupil who is not there is exit 1.
TEST_F(VtStudents, ErasesAndExportsOnePersonByKey)
{
    // Bor joins Ana's class and, like her, has the father's number 234567 with area code 1.
    InsertStudent(db, {"Bor", "Zupan", 1});
    // This is that shared number in full: area code 1 stands for 30, so 1 and 234567 make
    // +38630234567.
    InsertSentMessage(db, {"+38630234567", "Jutri ni pouka.", 1});
    const QString file = db.Folder() + "/ana.txt";
    // The export has to come before the erasure, as key 1 is gone afterwards.
    const ToolRun exported = Run({"person-export", "1", file});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out.toStdString(), QStringLiteral("Podatki o osebi so v %1\n").arg(file).toStdString());
    // The file holds one person's data, so neither the group nor others may read it.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    const ToolRun erased = Run({"person-erase", "1"});
    EXPECT_EQ(erased.exitCode, 2) << erased.err.toStdString();
    EXPECT_EQ(erased.out.toStdString(), "Izbrisanih vrstic dnevnika: 0. Ohranjenih: 1, ker to številko ima še kdo drug.\n");
    EXPECT_EQ(Stored().toStdString(), "Bor Zupan 1 1 234567 0");
    // The same command now finds no pupil, which shows that the first run removed the row although
    // it ended with 2.
    const ToolRun again = Run({"person-erase", "1"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err.toStdString(), "Učenca s ključem 1 ni v bazi podatkov.\n");
    // A key that isn't a number is refused with 1, like a key that isn't there.
    EXPECT_EQ(Run({"person-erase", "ena"}).exitCode, 1);
}

// The header uses the column names that the import cases read, and the file starts with a UTF-8
// byte order mark and ends its lines with CR LF.
TEST_F(VtStudents, ExportsOneClassAsTheImportReadsIt)
{
    // Jan is in another class and must stay out of the file. The class is asked for as "7a" and
    // written as "7.a".
    InsertStudent(db, {"Jan", "Kos", InsertClass(db, "8", "b", "Bor Lah")});
    const QString path = db.Folder() + "/izvoz.csv";
    const ToolRun run = Run({"export", path, "--class", "7a"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("Izvoženih učencev: 1 v %1\n").arg(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(),
              "\xEF\xBB\xBFIme;Priimek;Razred;Telefon učenca;Pošiljam učencu;Ime in Priimek očeta;Telefon "
              "očeta;Pošiljam očetu;"
              "Ime in Priimek matere;Telefon matere;Pošiljam materi;Stroške plača\r\n"
              "Ana;Novak;7.a;00386 30 234567;ne;Janez Novak;00386 30 234567;ne;Marija Novak;00386 30 234567;ne;"
              "Šola\r\n");
    // Qt reports the rights of the owner and of the current user separately, so both pairs are
    // listed; an exact match also rules out group and others.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                            | QFileDevice::WriteUser);

    // The file from the first run still exists, so --replace is given to make the unknown class
    // the one reason for the failure.
    const ToolRun unknown = Run({"export", path, "--class", "9.c", "--replace"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err.toStdString(), "Razreda 9.c ni.\n");
}

// A file already there is replaced only when asked, and then is the owner's alone.
TEST_F(VtStudents, ExportReplacesAFileOnlyWithReplace)
{
    // The import helper serves here just to put a file with known content in the way of the
    // export.
    const QString path = WriteFile("prej\r\n");
    // Rights are widened first, so that the last check on them shows a change and not merely the
    // default.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    const ToolRun refused = Run({"export", path});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, QStringLiteral("Datoteka %1 že obstaja; da jo nadomestim, dodajte --replace.\n").arg(path));
    EXPECT_EQ(refused.out, QString());
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), QByteArray("prej\r\n"));
    before.close();

    const ToolRun replaced = Run({"export", path, "--replace"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Comparing the end is enough to show the new content; the header is compared in full in the
    // class export test.
    EXPECT_TRUE(after.readAll().endsWith("Ana;Novak;7.a;00386 30 234567;ne;Janez Novak;00386 30 234567;ne;"
                                         "Marija Novak;00386 30 234567;ne;Šola\r\n"));
    EXPECT_FALSE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));

    // --replace belongs to the export alone.
    EXPECT_EQ(Run({"import", path, "--replace"}).exitCode, 1);
}

// Without --database: the program's places, in its order, in a home of the test's own.
struct PlaceCase {
    const char* name;
    // Puts a database at work/vt.mdb, in the folder the program is started from.
    bool inWorkingFolder;
    // Puts a database at chosen/vt.mdb and writes its path into the settings file.
    bool remembered;
    bool inDataFolder;
    int exitCode;
    const char* out; // %1: the test's root folder
    const char* err;
};

// Doesn't build on VtStudents, whose Run() always passes --database.
class VtStudentsPlaces : public ::testing::TestWithParam<PlaceCase> {
protected:
    QString At(const QString& relative) const { return root.filePath(relative); }

    // Creates the parent folders first, then has the newdb program make the database. A failed
    // ASSERT leaves just this helper, and the calling test goes on.
    void MakeDatabase(const QString& relative)
    {
        QDir().mkpath(QFileInfo(At(relative)).absolutePath());
        QProcess newdb;
        DieWithTest(newdb);
        newdb.start(VT_NEWDB_BIN, {At(relative)});
        ASSERT_TRUE(newdb.waitForFinished(30000));
        ASSERT_EQ(newdb.exitCode(), 0) << newdb.readAllStandardError().toStdString();
    }

    QTemporaryDir root;
};

TEST_P(VtStudentsPlaces, UsesTheFirstPlaceThatHoldsADatabaseAndNamesIt)
{
    const PlaceCase& c = GetParam();
    // Made in every case, even without a database in it, because a process can't be started in a
    // folder that doesn't exist.
    QDir().mkpath(At("work"));
    if (c.inWorkingFolder) MakeDatabase("work/vt.mdb");
    if (c.remembered) {
        MakeDatabase("chosen/vt.mdb");
        QDir().mkpath(At("home/.config/Veltrano"));
        // Closes at the end of this block, so the settings are on disk before the program reads
        // them.
        QFile note(At("home/.config/Veltrano/veltrano.conf"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(("[database]\npath=" + At("chosen/vt.mdb") + "\n").toUtf8());
    }
    if (c.inDataFolder) MakeDatabase("home/.local/share/Veltrano/vt.mdb");

    // Starts from the real environment and then replaces the three variables that lead to a user's
    // settings and data. Without that, a database of whoever runs the tests could be found.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", At("home"));
    environment.insert("XDG_CONFIG_HOME", At("home/.config"));
    environment.insert("XDG_DATA_HOME", At("home/.local/share"));
    QProcess tool;
    DieWithTest(tool);
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(At("work"));
    tool.start(VT_STUDENTS_BIN, {"export", At("izvoz.csv")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), c.exitCode);
    // The databases are equally empty, so the "Baza:" line is what tells which one was used. arg()
    // fills each %1, also where a text has several, and leaves a text without one unchanged.
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()).toStdString(),
              QString::fromUtf8(c.out).arg(root.path()).toStdString());
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardError()).toStdString(),
              QString::fromUtf8(c.err).arg(root.path()).toStdString());
}

// Each case takes away the place that won in the case before. With nothing remembered, the error
// lists two places and not three.
INSTANTIATE_TEST_SUITE_P(
    Table, VtStudentsPlaces,
    ::testing::Values(
        PlaceCase{"WorkingFolderFirst", true, true, true, 0,
                  "Baza: %1/work/vt.mdb\nIzvoženih učencev: 0 v %1/izvoz.csv\n", ""},
        PlaceCase{"RememberedChoiceBeforeTheDataFolder", false, true, true, 0,
                  "Baza: %1/chosen/vt.mdb\nIzvoženih učencev: 0 v %1/izvoz.csv\n", ""},
        PlaceCase{"DataFolderLast", false, false, true, 0,
                  "Baza: %1/home/.local/share/Veltrano/vt.mdb\nIzvoženih učencev: 0 v %1/izvoz.csv\n", ""},
        PlaceCase{"NoneAnywhere", false, false, false, 1, "",
                  "Baze ni. Iskal sem:\n    %1/work/vt.mdb\n    %1/home/.local/share/Veltrano/vt.mdb\n"
                  "Navedite jo z --database POT.\n"}),
    CaseName());

} // namespace
