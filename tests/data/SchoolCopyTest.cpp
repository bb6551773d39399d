// vt-db copies a whole school between a file and a server, both ways, checks a
// database and upgrades its tables.
#include "Backend.h"
#include "PostgresCluster.h"
#include "OlderSchema.h"
#include "TempDatabase.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseBackend.h"
#include "data/Query.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the vt-db program as a separate process and judges it by its exit code, its printed text
// and the rows it leaves in the target. RunVtDb starts it and fills a ToolRun; RowsOf and Scalar
// read the databases on both sides, and CopyTarget gives a copy its destination. The copy tests
// fill a source, copy it and compare, then insert a row to see which key comes next. The other
// tests damage a database, give wrong arguments, leave out the location or set the tables back to
// an older version.
struct ToolRun {
    int exitCode;
    QString output;
};

// Error output is merged into the normal output, so a failed check can print all the tool said. An
// exit code of -1 means that the tool did not start or did not end within 300 seconds; the tests
// expect 0, 1 or 2, so it cannot pass for a result.
ToolRun RunVtDb(const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(VT_DB_BIN), arguments);
    if (!tool.waitForFinished(300000)) return {-1, QStringLiteral("vt-db did not end")};
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAll())};
}

// Every row of a table, its values joined, in key order.
QStringList RowsOf(TPodatki& podatki, const QString& table)
{
    Query query(podatki);
    // Sorts by the first column only; rows that share its value have no fixed order among
    // themselves.
    query.SetSql(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
    query.Open();
    QStringList rows;
    for (; !query.AtEnd(); query.Next()) {
        QStringList values;
        for (const QString& column : query.ColumnNames()) {
            const QVariant value = query.ReadValue(column);
            // Null gets a mark of its own, so a copy that turns null into empty text, or the
            // reverse, does not compare as equal.
            values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
        }
        rows << values.join(u'|');
    }
    return rows;
}

// Takes the first column by whatever name the database gave it, since SQLite and PostgreSQL name
// an unaliased COUNT(*) differently.
qint64 Scalar(TPodatki& podatki, const QString& sql)
{
    Query query(podatki);
    query.SetSql(sql);
    query.Open();
    return query.ReadValue(query.ColumnNames().value(0)).toLongLong();
}

// Leaves out the ID, so the returned key shows where the key counter of the database stands.
qint64 InsertStudent(TPodatki& podatki)
{
    Query insert(podatki);
    insert.SetSql("INSERT INTO Student (Name, Surname, ClassID) VALUES ('Nova', 'Učenka', 1)");
    insert.Execute();
    return podatki.LastInsertId();
}

const QStringList kTables = {"Class",       "Student",     "Country", "AreaCodeTable", "School", "Sporocila",
                             "TestStudent", "ListBoxFeed", "SentSMS", "TestSMS"};

// Where a copy goes: a new file in the test's folder or an empty server database.
class CopyTarget {
public:
    // For a file only the path is put together here; the copy itself must create the file.
    // m_database stays empty then, which tells the destructor that there is nothing to drop.
    CopyTarget(Backend backend, const QString& folder)
    {
        if (backend == Backend::Server) m_database = PostgresCluster::Shared().CreateDatabase(QString());
        m_location = backend == Backend::Server ? PostgresCluster::Shared().Location(m_database)
                                                : folder + QStringLiteral("/copy.mdb");
    }
    // Locals are destroyed in reverse order, so a TPodatki declared after its target is gone
    // before the server database is dropped.
    ~CopyTarget()
    {
        if (!m_database.isEmpty()) PostgresCluster::Shared().DropDatabase(m_database);
    }
    QString Location() const { return m_location; }

private:
    QString m_database;
    QString m_location;
};

class SchoolCopyTest : public ::testing::TestWithParam<std::tuple<Backend, Backend>> {
protected:
    Backend From() const { return std::get<0>(GetParam()); }
    Backend To() const { return std::get<1>(GetParam()); }
};

TEST_P(SchoolCopyTest, DemoSchoolArrivesWholeWithItsKeysAndCounters)
{
    TempDatabase source(TempDatabase::Content::DemoSchool, From());
    // Keys issued and then deleted must never be issued again by the copy.
    source.Exec("INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES "
                "('+38631000001', 'Prvo', 1, '2026-09-01 08:00:00'), ('+38631000002', 'Drugo', 0, "
                "'2026-09-01 08:00:01'), ('+38641000003', 'Tretje', 2, '2026-09-01 08:00:02')");
    const qint64 lastMessage = source.Podatki().LastInsertId();
    // Points at the second of the three messages, which stays; the third is deleted next. That
    // third one had State 2, hence the count of 0 for that state in the copy.
    source.Exec(QStringLiteral("INSERT INTO TestSMS (ID) VALUES (%1)").arg(lastMessage - 1));
    source.Exec(QStringLiteral("DELETE FROM SentSMS WHERE ID = %1").arg(lastMessage));
    // Pupil 119 has the highest key. 118 pupils remain, and a counter worked out from the keys
    // still present would issue 119 again; the copy must give 120.
    source.Exec("DELETE FROM Student WHERE ID = 119");
    source.Exec("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (3, 0), (7, 1)");

    CopyTarget target(To(), source.Folder());
    const ToolRun copy = RunVtDb({"copy", source.Path(), target.Location()});
    ASSERT_EQ(copy.exitCode, 0) << copy.output.toStdString();

    TPodatki copied(target.Location());
    ASSERT_TRUE(copied.IsOpen()) << copied.OpenError().toStdString();
    for (const QString& table : kTables)
        EXPECT_EQ(RowsOf(copied, table), RowsOf(source.Podatki(), table)) << table.toStdString();
    EXPECT_EQ(Scalar(copied, "SELECT COUNT(*) FROM Student"), 118);
    EXPECT_EQ(Scalar(copied, "SELECT COUNT(*) FROM SentSMS WHERE State = 2"), 0);
    // Both rows have the same first value, so RowsOf may return them either way round. Sorting the
    // joined text puts pupil 3 first.
    QStringList listed = RowsOf(copied, "ListBoxFeed");
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"|3|0", "|7|1"}));
    EXPECT_EQ(InsertStudent(copied), 120);
    Query message(copied);
    message.SetSql("INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES ('+1', 'x', 0, '')");
    message.Execute();
    // The deleted message's key is skipped: the highest key left in the table is lastMessage - 1,
    // yet the next one issued is lastMessage + 1.
    EXPECT_EQ(copied.LastInsertId(), lastMessage + 1);

    const ToolRun check = RunVtDb({"check", target.Location()});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    EXPECT_EQ(check.output.trimmed(), "Baza je v redu.");

    // A target that is already filled must be refused, with a message that depends on its kind.
    // The count of 119 below is the 118 copied pupils and the one inserted above, so the refused
    // copy changed nothing there.
    const ToolRun again = RunVtDb({"copy", source.Path(), target.Location()});
    EXPECT_EQ(again.exitCode, 1) << again.output.toStdString();
    EXPECT_TRUE(again.output.contains(To() == Backend::Server ? "že so tabele programa Veltrano" : "že obstaja"))
        << again.output.toStdString();
    EXPECT_EQ(Scalar(copied, "SELECT COUNT(*) FROM Student"), 119);
}

// A big school there and back: 20,000 pupils and 10,000 lines of the log.
TEST_P(SchoolCopyTest, BigSchoolGoesThereAndBack)
{
    // Skips the server to server direction, which the suite holds for the test above.
    if (From() == To()) GTEST_SKIP() << "the round trip goes between a file and a server";
    TempDatabase source(TempDatabase::Content::ReferenceRows, From());
    {
        // Puts all 30,040 inserts in one transaction instead of committing each by itself, which
        // would be far slower.
        Transaction fill(source.Podatki());
        Query insert(source.Podatki());
        for (int classId = 1; classId <= 40; ++classId) {
            insert.SetSql("INSERT INTO Class (ID, Year, Division, School, TeacherName) VALUES (:ID, :LETO, 'a', 1, 'T')");
            insert.BindInteger("ID", classId);
            insert.BindText("LETO", QString::number(classId));
            insert.Execute();
        }
        for (int student = 1; student <= 20000; ++student) {
            insert.SetSql("INSERT INTO Student (Name, Surname, ClassID, CountryCode, AreaCode, PhoneNum, SendToStudent) "
                          "VALUES (:IME, 'Šuštar', :RAZRED, 1, 2, :STEVILKA, 1)");
            insert.BindText("IME", QStringLiteral("Učenec %1").arg(student));
            // Spreads the pupils evenly over classes 1 to 40, 500 in each. Class 21 gets pupils
            // 20, 60, 100 and so on up to 19980, the 500 counted below.
            insert.BindInteger("RAZRED", 1 + student % 40);
            insert.BindText("STEVILKA", QString::number(100000 + student));
            insert.Execute();
        }
        for (int line = 1; line <= 10000; ++line) {
            insert.SetSql("INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES "
                          "(:STEVILKA, 'Obvestilo', :STANJE, '2026-10-01 10:00:00')");
            insert.BindText("STEVILKA", QStringLiteral("+38631%1").arg(100000 + line));
            insert.BindInteger("STANJE", line % 3);
            insert.Execute();
        }
        fill.Commit();
    }
    CopyTarget there(To(), source.Folder());
    ASSERT_EQ(RunVtDb({"copy", source.Path(), there.Location()}).exitCode, 0);
    TPodatki middle(there.Location());
    // A file target is always called copy.mdb, so the way back has a folder of its own. The
    // constructor only builds the path, so the folder may be made after it, but it must exist
    // before the copy runs.
    CopyTarget back(From(), source.Folder() + "/back");
    ASSERT_TRUE(QDir().mkpath(source.Folder() + "/back"));
    ASSERT_EQ(RunVtDb({"copy", there.Location(), back.Location()}).exitCode, 0);
    TPodatki returned(back.Location());
    for (TPodatki* copy : {&middle, &returned}) {
        EXPECT_EQ(Scalar(*copy, "SELECT COUNT(*) FROM Student"), 20000);
        // The keys 1 to 20000 add up to 20000 * 20001 / 2 = 200010000, so a changed key shows even
        // when the count is right.
        EXPECT_EQ(Scalar(*copy, "SELECT SUM(ID) FROM Student"), 200010000);
        EXPECT_EQ(Scalar(*copy, "SELECT COUNT(*) FROM SentSMS WHERE State = 2"), 3333);
        EXPECT_EQ(Scalar(*copy, "SELECT MAX(ID) FROM SentSMS"), 10000);
        EXPECT_EQ(Scalar(*copy, "SELECT COUNT(*) FROM Student WHERE Surname = 'Šuštar' AND ClassID = 21"), 500);
    }
    for (const QString& table : {QStringLiteral("Student"), QStringLiteral("SentSMS"), QStringLiteral("Class")})
        EXPECT_EQ(RowsOf(returned, table), RowsOf(source.Podatki(), table)) << table.toStdString();
    EXPECT_EQ(InsertStudent(returned), 20001);
}

// The generated names, such as FileToServer, must be unique and made of letters and digits, as
// GoogleTest asks of parameter names.
INSTANTIATE_TEST_SUITE_P(Directions, SchoolCopyTest,
                         ::testing::Values(std::tuple{Backend::File, Backend::Server},
                                           std::tuple{Backend::Server, Backend::File},
                                           std::tuple{Backend::Server, Backend::Server}),
                         [](const ::testing::TestParamInfo<std::tuple<Backend, Backend>>& row) {
                             const auto name = [](Backend backend) {
                                 return std::string(backend == Backend::File ? "File" : "Server");
                             };
                             return name(std::get<0>(row.param)) + "To" + name(std::get<1>(row.param));
                         });

// name becomes part of the test's name, so it may hold only letters and digits. said is the whole
// expected output apart from white space at its ends, so an extra reported fault fails the case
// too.
struct CheckCase {
    const char* name;
    const char* damage; // a statement, or "counter" to set Student's counter back
    int exitCode;
    const char* said;
};

class SchoolCheckTest : public ::testing::TestWithParam<std::tuple<Backend, CheckCase>> {};

TEST_P(SchoolCheckTest, NamesEachFaultAndExitsByIt)
{
    const CheckCase& check = std::get<1>(GetParam());
    TempDatabase db(TempDatabase::Content::DemoSchool, std::get<0>(GetParam()));
    const QString damage = QString::fromUtf8(check.damage);
    // The counter is set through the backend, so one case serves both file and server. At 100,
    // with keys up to 119, the next insert would be given a key already in use. An empty damage
    // leaves the school as it was made.
    if (damage == "counter") db.Podatki().Backend().SetKeyCounter("Student", 100);
    else if (!damage.isEmpty()) db.Exec(damage);
    const ToolRun run = RunVtDb({"check", db.Path()});
    EXPECT_EQ(run.exitCode, check.exitCode) << run.output.toStdString();
    EXPECT_EQ(run.output.trimmed().toStdString(), check.said);
}

const CheckCase kChecks[] = {
    {"Sound", "", 0, "Baza je v redu."},
    {"NoCountryFive", "DELETE FROM Country WHERE ID = 5", 1, "V tabeli Country manjka država z ID 5 (brez številke)."},
    {"NoSchoolRow", "DELETE FROM School", 1, "V tabeli School manjka vrstica šole z ID 1."},
    {"CounterBehindTheKeys", "counter", 1,
     "Števec ključev tabele Student je 100, največji ključ pa 119; novi vrstici bi dal ključ, ki že obstaja."},
};

// Combines both backends with each case, eight tests in all, named like ServerNoSchoolRow.
INSTANTIATE_TEST_SUITE_P(Faults, SchoolCheckTest,
                         ::testing::Combine(::testing::Values(Backend::File, Backend::Server),
                                            ::testing::ValuesIn(kChecks)),
                         [](const ::testing::TestParamInfo<std::tuple<Backend, CheckCase>>& row) {
                             return std::string(std::get<0>(row.param) == Backend::File ? "File" : "Server")
                                    + std::get<1>(row.param).name;
                         });

TEST(SchoolToolCommandLine, WrongCommandLinesExitWithTwo)
{
    // In turn: no command, a copy without a target, a check with one argument too many, an unknown
    // command and an upgrade with one too many. Code 2 keeps these apart from the 1 given for a
    // faulty database or a refused copy.
    for (const QStringList& arguments : {QStringList{}, QStringList{"copy", "a.mdb"}, QStringList{"check", "a", "b"},
                                         QStringList{"mend", "a.mdb"}, QStringList{"upgrade", "a", "b"}})
        EXPECT_EQ(RunVtDb(arguments).exitCode, 2) << arguments.join(' ').toStdString();
}

// Without a location, the program's places in its order, in a home of the test's own.
TEST(SchoolToolPlaces, CheckWithoutALocationUsesAndNamesTheProgramsDatabase)
{
    QTemporaryDir root;
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath("work") && top.mkpath("home"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Home and the XDG folders move under the test's root, so a database in the real home of
    // whoever runs the tests is neither found nor touched. The rest of the environment is kept.
    environment.insert("HOME", top.filePath("home"));
    environment.insert("XDG_CONFIG_HOME", top.filePath("home/.config"));
    environment.insert("XDG_DATA_HOME", top.filePath("home/.local/share"));
    // Unlike RunVtDb, this sets the environment and the working directory, as both decide where
    // the tool looks. It runs twice, before and after a database is put in place.
    const auto check = [&] {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.setProcessEnvironment(environment);
        tool.setWorkingDirectory(top.filePath("work"));
        tool.start(QStringLiteral(VT_DB_BIN), {"check"});
        EXPECT_TRUE(tool.waitForFinished(60000));
        return ToolRun{tool.exitCode(), QString::fromLocal8Bit(tool.readAll())};
    };

    const ToolRun none = check();
    EXPECT_EQ(none.exitCode, 1);
    // The whole text is compared, so the order of the places counts too: the working directory
    // first, then the data folder.
    EXPECT_EQ(none.output.toStdString(), QStringLiteral("Baze ni. Iskal sem:\n    %1/work/vt.mdb\n"
                                                        "    %1/home/.local/share/Veltrano/vt.mdb\n"
                                                        "Navedite jo v ukazu.\n")
                                             .arg(root.path())
                                             .toStdString());

    TempDatabase source(TempDatabase::Content::DemoSchool);
    // Put in the first place searched, so the tool must name this path and no longer list the
    // places.
    ASSERT_TRUE(QFile::copy(source.Path(), top.filePath("work/vt.mdb")));
    const ToolRun found = check();
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(found.output.toStdString(),
              QStringLiteral("Baza: %1/work/vt.mdb\nBaza je v redu.\n").arg(root.path()).toStdString());
}

TEST(SchoolToolUpgrade, OlderTablesOnAServerAreUpgradedByTheirOwner)
{
    TempDatabase db(Backend::Server);
    // Takes newer tables back by hand: first the steps above 4, then the index and the two columns
    // of SentSMS. The version is written last, so that it says 1 as in an old database.
    for (const QString& statement : UndoingStepsAbove(4)) db.Exec(statement);
    db.Exec("DROP INDEX SentSMSInListOrder");
    db.Exec("ALTER TABLE SentSMS DROP COLUMN CertainlyNotOut");
    db.Exec("ALTER TABLE SentSMS DROP COLUMN ResentAs");
    db.Exec("UPDATE SchemaVersion SET Version = 1");
    // A server database with older tables is refused on opening, unlike a file, which is upgraded
    // then. Only the upgrade command below brings it to version 7. The temporary TPodatki is gone
    // at the end of this statement, before the tool starts.
    EXPECT_FALSE(TPodatki(db.Path()).IsOpen());
    const ToolRun upgrade = RunVtDb({"upgrade", db.Path()});
    EXPECT_EQ(upgrade.exitCode, 0) << upgrade.output.toStdString();
    EXPECT_EQ(upgrade.output.trimmed(), "Tabele so na različici 7.");
    TPodatki upgraded(db.Path());
    EXPECT_TRUE(upgraded.IsOpen()) << upgraded.OpenError().toStdString();
    // pg_indexes is PostgreSQL's own list of indexes; it shows that the upgrade made the dropped
    // index again and did not just raise the version number.
    EXPECT_EQ(Scalar(upgraded, "SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'SentSMSInListOrder'"), 1);
}

} // namespace
