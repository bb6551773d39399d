/*
 * Runs the program's recorded operations on fresh databases, both as a file and on a server, and
 * compares what they leave behind with exact text: the lines of ProcessingRecord, the message log
 * and the exported files. Tables are first turned into text by small helpers, so one comparison
 * covers all their rows and their order. Expected strings name rows by key, and keys follow the
 * order of the inserts, so a seed row added in the middle shifts the numbers in every test built
 * on it. Amounts and details depend on the same seed data.
 */
#include "PostgresCluster.h"
#include "CaseName.h"
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "gateway/GatewaySettings.h"
#include "jobs/RecordedSettingsSave.h"
#include "records/ClassRecords.h"
#include "records/ImportRun.h"
#include "records/Promotion.h"
#include "records/StudentRows.h"
#include "reports/PersonData.h"
#include "reports/ProcessingRecordList.h"
#include "reports/Resend.h"
#include "reports/RecipientDirectory.h"
#include "reports/Retention.h"
#include "reports/SentMessagesModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every line of the record, oldest first: action|student|class|amount|file|detail|user.
QString RecordLines(TPodatki& podatki)
{
    // DoneAt is left out because it changes with each run. A column without a value shows as
    // nothing between two bars, as in "11|2||1|||ana", where the class, the file and the detail
    // are missing.
    Query query(podatki);
    query.SetSql("SELECT * FROM ProcessingRecord ORDER BY ID");
    query.Open();
    QStringList lines;
    // An empty table gives an empty string, which is what the failing cases compare with.
    for (; !query.AtEnd(); query.Next())
        lines << QStringList{query.ReadText("Action"), query.ReadText("StudentID"), query.ReadText("ClassID"),
                             query.ReadText("Amount"), query.ReadText("FileName"), query.ReadText("Detail"),
                             query.ReadText("DoneBy")}
                     .join(u'|');
    return lines.join(u'\n');
}

// The log as ID|number|text|state, by ID.
QString LogRows(TPodatki& podatki)
{
    // The ID comes first in each row, so a deleted line shows as a gap in the numbers, while a
    // blanked one keeps its place.
    Query query(podatki);
    query.SetSql("SELECT ID, RecepientNumber, SMSText, State FROM SentSMS ORDER BY ID");
    query.Open();
    QStringList rows;
    for (; !query.AtEnd(); query.Next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(query.ReadText("ID"), query.ReadText("RecepientNumber"), query.ReadText("SMSText"),
                         query.ReadText("State"));
    return rows.join(u'\n');
}

// The surname is always Kos, so saving Jan Novak through this also renames him to Jan Kos, which a
// later search by name relies on.
StudentRecord Pupil(const QString& name, qint32 classId)
{
    StudentRecord record;
    record.name = name;
    record.surname = QStringLiteral("Kos");
    record.classId = classId;
    return record;
}

class ProcessingRecordTest : public ::testing::TestWithParam<Backend> {
protected:
    ProcessingRecordTest() : db(GetParam())
    {
        // The name set here is what the expected lines show as their last field.
        db.Podatki().SetUserName(QStringLiteral("ana"));
        InsertClass(db, "9", "a", "Mojca");        // 1
        InsertClass(db, "8", "a", "Tina");         // 2
        InsertStudent(db, {"Eva", "Kos", 1});      // 1
        InsertStudent(db, {"Jan", "Novak", 1});    // 2
    }

    TempDatabase db;
};

struct RecordedAction {
    const char* name;
    std::function<void(TPodatki&)> action;
    // True when the action must throw a UserError and leave no line behind.
    bool fails;
    const char* line; // the one line written, empty when none
};

using CaseTable::PrintTo;

// A fixed moment makes the purge limit exact: 24 months earlier is 2025-01-02 12:00.
const QDateTime kNow(QDate(2027, 1, 2), QTime(12, 0));

// Each action starts from the rows RecordedActionTest inserts: classes 1 and 2, with Eva (1) and
// Jan (2) both in class 1. That is why a new pupil is 3, and why deleting class 1 has the amount
// 2.
const RecordedAction kActions[] = {
    {"Import",
     [](TPodatki& p) {
         ImportRow added;
         added.action = ImportAction::Add;
         added.record = Pupil("Ula", 2);
         // Keeps its default action and brings no pupil in: the summary line counts one added and
         // none updated, and the run writes one line for Ula and one for the import as a whole.
         ImportRow refused;
         RunImport(p, {added, refused}, QStringLiteral("ucenci.csv"));
     },
     false, "8|3|2|1|||ana\n13|||1|ucenci.csv|dodanih 1, posodobljenih 0|ana"},
    {"ImportIntoAGoneClass",
     [](TPodatki& p) {
         ImportRow added;
         added.action = ImportAction::Add;
         added.record = Pupil("Ula", 2);
         // The first row is valid and only the second names a class that does not exist. Neither
         // may stay, so the pupil count and the record must both be unchanged afterwards.
         ImportRow gone = added;
         gone.record.classId = 77;
         // RunImport reports this failure in its result, so it is turned into the UserError the
         // table expects from a failing action.
         if (!RunImport(p, {added, gone}, QStringLiteral("ucenci.csv")).Written()) throw UserError("nič");
     },
     true, ""},
    {"StudentAdded", [](TPodatki& p) { SaveStudent(p, Pupil("Ula", 2), std::nullopt); }, false, "8|3|2|1|||ana"},
    {"StudentChanged", [](TPodatki& p) { SaveStudent(p, Pupil("Eva", 1), ShownRow{1, 1}); }, false, "9|1|1|1|||ana"},
    {"StudentMoved", [](TPodatki& p) { SaveStudent(p, Pupil("Eva", 2), ShownRow{1, 1}); }, false, "10|1|2|1||iz razreda 1|ana"},
    {"StudentDeleted", [](TPodatki& p) { DeleteStudent(p, ShownRow{2, 1}); }, false, "11|2||1|||ana"},
    {"ClassDeleted", [](TPodatki& p) { DeleteClass(p, ShownRow{1, 1}, [] { return true; }); }, false, "12||1|2|||ana"},
    {"Promotion", [](TPodatki& p) { PromoteClasses(p, kNow, 0); }, false, "15|||2|||ana"},
    {"KeepingChanged", [](TPodatki& p) { SetKeepMonths(p, 12); }, false, "20|||12|||ana"},
    {"NothingPurged", [](TPodatki& p) { PurgeOlderMessages(p, kNow); }, false,
     "16|||0||starejša od 24 mesecev|ana"},
    {"PersonErased", [](TPodatki& p) { ErasePerson(p, 2); }, false, "17|2||0||ohranjenih 0|ana"},
    {"PersonExported",
     [](TPodatki& p) {
         // The folder lasts only as long as the action; this case checks the recorded line, and
         // PersonExportTest checks the content of the file.
         const QTemporaryDir folder;
         ExportPersonData(p, 2, folder.filePath(QStringLiteral("jan.txt")));
     },
     false,
     "18|2||1|||ana"},
    // Each of these fails part-way: neither the change nor its line stays.
    {"SaveIntoAGoneClass", [](TPodatki& p) { SaveStudent(p, Pupil("Ula", 77), std::nullopt); }, true, ""},
    {"ChangeOfAGoneStudent", [](TPodatki& p) { SaveStudent(p, Pupil("Ula", 1), ShownRow{77, 1}); }, true, ""},
    {"DeleteOfAGoneStudent", [](TPodatki& p) { DeleteStudent(p, ShownRow{77, 1}); }, true, ""},
    {"DeleteOfAGoneClass", [](TPodatki& p) { DeleteClass(p, ShownRow{77, 1}, [] { return true; }); }, true, ""},
    {"KeepingOutOfRange", [](TPodatki& p) { SetKeepMonths(p, 0); }, true, ""},
    {"ErasureOfAGonePupil", [](TPodatki& p) { ErasePerson(p, 77); }, true, ""},
    {"ExportToAFolderThatIsNot", [](TPodatki& p) { ExportPersonData(p, 1, QStringLiteral("/nonexistent/x.txt")); },
     true, ""},
};

// Its parameter is a pair of backend and case, so it cannot derive from ProcessingRecordTest,
// which takes a backend alone. The test therefore inserts the same rows itself.
class RecordedActionTest : public ::testing::TestWithParam<std::tuple<Backend, RecordedAction>> {};

TEST_P(RecordedActionTest, WritesItsLineWithTheChangeAndNoneWhenItFails)
{
    const auto& [backend, recorded] = GetParam();
    TempDatabase db(backend);
    db.Podatki().SetUserName(QStringLiteral("ana"));
    InsertClass(db, "9", "a", "Mojca");
    InsertClass(db, "8", "a", "Tina");
    InsertStudent(db, {"Eva", "Kos", 1});
    InsertStudent(db, {"Jan", "Novak", 1});
    // Taken before the action, so that a failing one can be shown to have added or removed no
    // pupil.
    const qint64 studentsBefore = db.ScalarInteger("SELECT COUNT(*) FROM Student");
    if (recorded.fails) {
        EXPECT_THROW(recorded.action(db.Podatki()), UserError);
        EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student"), studentsBefore);
    } else {
        recorded.action(db.Podatki());
    }
    // Checks both outcomes: for a failing action the expected text is empty, so the record must
    // hold no line at all.
    EXPECT_EQ(RecordLines(db.Podatki()).toStdString(), recorded.line);
}

// The backend goes in front of the case name because every case runs twice and test names must be
// unique, for example File_Import and Server_Import.
INSTANTIATE_TEST_SUITE_P(Actions, RecordedActionTest,
                         ::testing::Combine(::testing::Values(Backend::File, Backend::Server), ::testing::ValuesIn(kActions)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param) == Backend::File ? "File_" : "Server_")
                                    + std::get<1>(row.param).name;
                         });

TEST_P(ProcessingRecordTest, TheWindowListsNewestFirstByUserPeriodAndName)
{
    SaveStudent(db.Podatki(), Pupil("Eva", 1), ShownRow{1, 1});
    db.Podatki().SetUserName(QStringLiteral("bojan"));
    // Jan leaves class 1 before it is deleted, so the deletion below counts one pupil, Eva, and
    // not two.
    SaveStudent(db.Podatki(), Pupil("Jan", 2), ShownRow{2, 1});
    DeleteClass(db.Podatki(), ShownRow{1, 1}, [] { return true; });
    // Gives the first line a known day for the period filter; the other two keep the time at which
    // the test runs.
    db.Exec("UPDATE ProcessingRecord SET DoneAt = '2026-12-01 08:00:00' WHERE ID = 1");
    // Skips the first column, the time, because it differs from run to run. The table's first row
    // holds the headings and passes through the same loop, so a filter that matches nothing still
    // gives one line.
    const auto shown = [&](const ProcessingRecordFilter& filter) {
        QStringList lines;
        for (const QStringList& row : ProcessingRecordTable(ListProcessingRecord(db.Podatki(), filter)))
            lines << QStringList{row[1], row[2], row[3], row[4], row[5]}.join(u'|');
        return lines.join(u'\n').toStdString();
    };
    EXPECT_EQ(shown({}), "Kdo|Dejanje|Učenec|Razred|Število\n"
                         "bojan|Razred izbrisan||1|1\n"
                         "bojan|Učenec premeščen|2|2|1\n"
                         "ana|Učenec spremenjen|1|1|1");
    EXPECT_EQ(shown({{}, {}, QStringLiteral("ana"), {}}), "Kdo|Dejanje|Učenec|Razred|Število\n"
                                                          "ana|Učenec spremenjen|1|1|1");
    // The last day counts in full: a line from 08:00 on 1 December belongs to a period that ends
    // on 1 December.
    EXPECT_EQ(shown({QDate(2026, 11, 30), QDate(2026, 12, 1), {}, {}}),
              "Kdo|Dejanje|Učenec|Razred|Število\nana|Učenec spremenjen|1|1|1");
    // Jan, now Jan Kos, is still stored (in class 2); Eva went with class 1.
    EXPECT_EQ(shown({{}, {}, {}, QStringLiteral("jan kos")}), "Kdo|Dejanje|Učenec|Razred|Število\n"
                                                              "bojan|Učenec premeščen|2|2|1");
    // The record stores a pupil's key and not the name, so a name is matched against the pupils
    // still stored. Eva was deleted with her class, and her line can no longer be found this way.
    // The search above finds "Jan Kos" in small letters, so case does not count.
    EXPECT_EQ(shown({{}, {}, {}, QStringLiteral("Eva")}), "Kdo|Dejanje|Učenec|Razred|Število");
    // Each user is listed once, although bojan has two lines.
    EXPECT_EQ(ProcessingRecordUsers(db.Podatki()), (QStringList{"ana", "bojan"}));
    // Days as the program writes them.
    EXPECT_EQ(ProcessingRecordTable(ListProcessingRecord(db.Podatki(), {})).last().first(), "01.12.2026 08:00:00");
}

// The export writes the lines as they are read, newest first; a time of the
// program's own form is written as the program writes days, any other as stored.
TEST_P(ProcessingRecordTest, TheExportWritesEveryLineWithItsTimeAsTheProgramWritesDays)
{
    // The three times are one of the stored form, one of that form that is no real day (30
    // February), and one with a "T" between date and time. Only the first can be rewritten as day,
    // month and year.
    db.Exec("INSERT INTO ProcessingRecord (DoneAt, DoneBy, Action, StudentID, ClassID, Amount, FileName, Detail) "
            "VALUES ('2026-12-01 08:00:00', 'ana', 14, NULL, 3, 25, '=7.a.csv', 'razredi 3; 5'), "
            "('2026-02-30 09:00:00', 'ana', 8, 4, NULL, 0, '', ''), "
            "('2025-12-01T07:00:00', '=bojan', 99, 0, 0, 1, NULL, NULL)");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dnevnik.csv"));
    // The result counts the exported lines without the heading.
    EXPECT_EQ(ExportProcessingRecord(db.Podatki(), {}, path), 3);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines are ordered by DoneAt and not by ID, so the first one inserted comes first. A cell
    // that starts with "=" gets an apostrophe in front, which keeps a spreadsheet from reading it
    // as a formula, and a cell with a semicolon is quoted. Action 99 is unknown and is written
    // with its number, and a key of 0 is left blank just as NULL is.
    EXPECT_EQ(file.readAll().toStdString(),
              "\xEF\xBB\xBFKdaj;Kdo;Dejanje;Učenec;Razred;Število;Datoteka;Podrobnosti\r\n"
              "01.12.2026 08:00:00;ana;Izvoz učencev;;3;25;'=7.a.csv;\"razredi 3; 5\"\r\n"
              "2026-02-30 09:00:00;ana;Učenec dodan;4;;0;;\r\n"
              "2025-12-01T07:00:00;'=bojan;Neznano dejanje 99;;;1;;\r\n");
}

// On the server the staff's role adds lines and cannot change or delete one.
TEST_P(ProcessingRecordTest, TheStaffRoleMayAddLinesButNeverChangeOrDeleteThem)
{
    if (GetParam() != Backend::Server) GTEST_SKIP() << "grants belong to the server";
    const PostgresCluster& cluster = PostgresCluster::Shared();
    // A role belongs to the whole cluster and not to one database, so it may be left from an
    // earlier test and is created only when missing.
    cluster.Run("DO $$BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'vt_tajnistvo') THEN "
                "CREATE ROLE vt_tajnistvo LOGIN; END IF; END$$");
    // As docs/server.md grants them.
    for (const char* grant :
         {"GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO vt_tajnistvo",
          "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO vt_tajnistvo",
          "REVOKE UPDATE, DELETE, TRUNCATE ON \"ProcessingRecord\" FROM vt_tajnistvo"})
        cluster.Run(QString::fromLatin1(grant), db.ServerDatabase());
    // A second connection under the restricted role. The fixture's own connection stays open
    // beside it to read the record from outside that role.
    TPodatki staff(cluster.Location(db.ServerDatabase(), "vt_tajnistvo"));
    ASSERT_TRUE(staff.IsOpen()) << staff.OpenError().toStdString();
    SaveStudent(staff, Pupil("Eva", 1), ShownRow{1, 1});
    // No user name was set on this connection, so the line carries the name of the database role.
    EXPECT_EQ(RecordLines(db.Podatki()).toStdString(), "9|1|1|1|||vt_tajnistvo");
    // The role may update and delete in the other tables. Only the REVOKE, which has to come after
    // the general GRANT, takes those rights away for this one.
    for (const char* change : {"UPDATE ProcessingRecord SET DoneBy = 'nihče'", "DELETE FROM ProcessingRecord"}) {
        Query query(staff);
        query.SetSql(QString::fromLatin1(change));
        try {
            query.Execute();
            // Does not end the test, so the DELETE is still tried when the UPDATE was wrongly
            // allowed.
            ADD_FAILURE() << "the staff's role ran " << change;
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.Message().toStdString(),
                      "Napaka v bazi podatkov: uporabnik baze nima dovoljenja za to dejanje (permission denied for "
                      "table ProcessingRecord), zato sprememba ni shranjena");
        }
    }
    // The one line must still be there with its user unchanged after both attempts.
    EXPECT_EQ(RecordLines(db.Podatki()).toStdString(), "9|1|1|1|||vt_tajnistvo");
}

// 10,000 lines, one every 9,460 seconds back from now (ID 1 the newest), over three
// years: at 24 months the 3,332 oldest go, with their recipients and test marks.
TEST_P(ProcessingRecordTest, APurgeAt24MonthsTakesTheOlderLinesOnlyAndNeverReusesAnID)
{
    // Line i gets ID i + 1 and a time i × 9,460 seconds before now. The 24 months are 730 days or
    // 63,072,000 seconds, and 63,072,000 / 9,460 is about 6,667.2, so i from 0 to 6,667 is kept:
    // IDs 1 to 6,668.
    QJsonArray times;
    for (int i = 0; i < 10000; ++i)
        times.append(kNow.addSecs(-qint64(i) * 9460).toString(QLatin1String(kStoredDateTimeFormat)));
    Query fill(db.Podatki());
    // The times travel as one JSON array, so all 10,000 rows come from a single statement. The
    // array's order decides which ID gets which time.
    fill.SetSql("INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) "
                "SELECT '+38630234567', 'Jutri ni pouka.', 1, value FROM json_each(:CASI)");
    fill.BindText("CASI", QString::fromUtf8(QJsonDocument(times).toJson(QJsonDocument::Compact)));
    fill.Execute();
    for (const char* mark : {"INSERT INTO TestSMS (ID) VALUES (6668)", "INSERT INTO TestSMS (ID) VALUES (6669)",
                             "INSERT INTO SentRecipient (SentID, StudentID, Kind) VALUES (1, 1, 1)",
                             "INSERT INTO SentRecipient (SentID, StudentID, Kind) VALUES (10000, 1, 1)"})
        db.Exec(QString::fromLatin1(mark));
    // Nothing has set the months in this database, so this is the default.
    EXPECT_EQ(KeepMonths(db.Podatki()), 24);
    // The count shown beforehand and the number then deleted must come from the same limit.
    EXPECT_EQ(CountMessagesToPurge(db.Podatki(), kNow), 3332);
    EXPECT_EQ(PurgeOlderMessages(db.Podatki(), kNow), 3332);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS"), 6668);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS WHERE WhenSent >= '2025-01-02 12:00:00'"), 6668);
    EXPECT_EQ(db.ScalarInteger("SELECT MAX(ID) FROM SentSMS"), 6668);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS WHERE WhenSent < '2025-01-02 12:00:00'"), 0);
    // A sum tells which mark is left as well as how many: 6,668 means that mark alone, while both
    // together would give 13,337.
    EXPECT_EQ(db.ScalarInteger("SELECT SUM(ID) FROM TestSMS"), 6668);
    EXPECT_EQ(db.ScalarInteger("SELECT SUM(SentID) FROM SentRecipient"), 1);
    EXPECT_EQ(CountMessagesToPurge(db.Podatki(), kNow), 0);
    EXPECT_EQ(RecordLines(db.Podatki()).toStdString(), "16|||3332||starejša od 24 mesecev|ana");
    // The highest ID left is 6,668, but the next must be 10,001 and not 6,669, or a new message
    // could be taken for a deleted one.
    const qint64 next = InsertSentMessage(db, {});
    EXPECT_EQ(next, 10001);
}

// The settings file is this computer's: the line follows it, and a file that
// cannot be written leaves none.
TEST_P(ProcessingRecordTest, AGatewaySettingsChangeIsRecordedOnceItsFileIsWritten)
{
    const GatewaySettings settings = GatewaySettings::FromText({"127.0.0.1", "30000", "1001", "kljuc"});
    // The folder "ni" does not exist, so the file cannot be written. The error must reach the
    // caller and no line may be added.
    EXPECT_THROW(SaveGatewaySettingsRecorded(db.Podatki(), settings, db.Folder() + "/ni/veltrano.ini"), UserError);
    EXPECT_EQ(RecordLines(db.Podatki()).toStdString(), "");
    SaveGatewaySettingsRecorded(db.Podatki(), settings, db.Folder() + "/veltrano.ini");
    // Action 19 belongs to no pupil or class and has the amount 0; only the user who saved the
    // settings is named.
    EXPECT_EQ(RecordLines(db.Podatki()).toStdString(), "19|||0|||ana");
}

// Eva and Jan (9.a, every number +38630234567) leave; Ula (8.a) stays, her father
// with +38630222222. Asked to, the promotion takes the leavers' lines: the one tied
// to Eva and those to their number, which nobody who stays has.
TEST_P(ProcessingRecordTest, ThePromotionMayTakeTheLogLinesOfThePupilsWhoLeave)
{
    // Ula becomes pupil 3 in class 2. She and her mother share one number, so only her father's
    // differs.
    StudentRow ula{"Ula", "Zupan", 2};
    ula.studentPhone.number = "999999";
    ula.fatherPhone.number = "222222";
    ula.motherPhone.number = "999999";
    InsertStudent(db, ula);
    for (const char* number : {"+38630234567", "+38630222222", "+38630999999", "+38630555555", "+38630999999"})
        InsertSentMessage(db, {QString::fromLatin1(number), "Sporočilo.", 1});
    db.Exec("INSERT INTO SentRecipient (SentID, StudentID, Kind) VALUES (3, 3, 1)");
    db.Exec("INSERT INTO SentRecipient (SentID, StudentID, Kind) VALUES (4, 1, 1)");
    db.Exec("INSERT INTO TestSMS (ID) VALUES (1)");
    PromoteClasses(db.Podatki(), kNow, 0, LeavingLog::Clear);
    EXPECT_EQ(LogRows(db.Podatki()).toStdString(), "2|+38630222222|Sporočilo.|1\n3|+38630999999|Sporočilo.|1\n"
                                                   "5|+38630999999|Sporočilo.|1");
    EXPECT_EQ(db.ScalarInteger("SELECT SUM(SentID) FROM SentRecipient"), 3);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM TestSMS"), 0);
    // Clearing the log adds the number of deleted messages as the detail; the plain promotion in
    // kActions leaves that field empty.
    EXPECT_EQ(RecordLines(db.Podatki()).toStdString(), "15|||2||izbrisanih sporočil 2|ana");
}

TEST_P(ProcessingRecordTest, TheKeepingMonthsAreTheSchoolsForEveryComputer)
{
    SetKeepMonths(db.Podatki(), 36);
    // A second connection to the same database, with nothing handed over from the first, so the
    // value can only come from the database.
    TPodatki other(db.Path());
    EXPECT_EQ(KeepMonths(other), 36);
}

INSTANTIATE_TEST_SUITE_P(Backends, ProcessingRecordTest, ::testing::Values(Backend::File, Backend::Server),
                         BackendName());

} // namespace

namespace {

// Two families: Eva Kos (pupil 3, both parents with numbers) and Bor Zupan (pupil 4),
// whose father has the number Eva's father has. The log holds a line tied to Eva,
// one tied to Bor's father, older lines known only by number, and one to a number
// nobody has any more.
struct TwoFamilies {
    // The database starts empty, so the class gets key 1, Eva is stored as Student 1 and Bor as
    // Student 2. The tests and the recipient rows below refer to these keys.
    explicit TwoFamilies(Backend backend) : db(backend)
    {
        db.Podatki().SetUserName(QStringLiteral("ana"));
        InsertClass(db, "7", "b", "Mojca");
        StudentRow eva{"Eva", "Kos", 1};
        eva.studentPhone.number = "111111";
        // Set for Eva alone, which is why the export says "da" for her and "ne" for both parents.
        eva.sendToStudent = true;
        eva.fatherPhone.number = "222222";
        eva.motherPhone.number = "333333";
        InsertStudent(db, eva);
        StudentRow bor{"Bor", "Zupan", 1};
        // Neither this number nor that of Bor's mother occurs in the log, so erasing him can only
        // concern his father's lines.
        bor.studentPhone.number = "444444";
        bor.fathersName = "Peter";
        bor.fatherPhone.number = "222222";
        bor.motherPhone.number = "555555";
        InsertStudent(db, bor);
        const auto sent = [&](const char* number, const char* text) {
            // All lines get the same state and the same time in May 2026, which puts them inside
            // the period the overview is loaded for.
            return InsertSentMessage(db, {QString::fromLatin1(number), QString::fromUtf8(text), 2,
                                          QDateTime(QDate(2026, 5, 4), QTime(8, 0))});
        };
        sent("+38630111111", "Eva, jutri ni pouka.");      // 1, tied to Eva
        sent("+38630222222", "Oče, roditeljski sestanek."); // 2, only the number: Bor's father has it too
        sent("+38630333333", "Mati, izlet.");               // 3, only the number: Eva's mother alone
        sent("+38630999999", "Stara številka.");            // 4, nobody has it
        sent("+38630222222", "Peter, plačilo.");            // 5, tied to Bor's father
        db.Exec("INSERT INTO SentRecipient (SentID, SentBy, StudentID, Kind, RecipientName, ChildName) "
                "VALUES (1, 'ana', 1, 1, 'Eva Kos', '')");
        db.Exec("INSERT INTO SentRecipient (SentID, SentBy, StudentID, Kind, RecipientName, ChildName) "
                "VALUES (5, 'ana', 2, 2, 'Peter Zupan', 'Bor Zupan')");
    }

    TempDatabase db;
};

class PersonExportTest : public ::testing::TestWithParam<Backend> {};

TEST_P(PersonExportTest, HoldsThePupilTheParentsTheirLinesAndTheRecordInAnOwnerOnlyFile)
{
    TwoFamilies school(GetParam());
    TempDatabase& db = school.db;
    const QString path = db.Folder() + QStringLiteral("/eva.txt");
    ExportPersonData(db.Podatki(), 1, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(),
              "Podatki o osebi (učenec s ključem 1), razred 7.b\n"
              "Učenec: Eva Kos; telefon: +38630111111; pošiljam: da\n"
              "Oče: Janez Kos; telefon: +38630222222; pošiljam: ne\n"
              "Mati: Marija Kos; telefon: +38630333333; pošiljam: ne\n"
              "\n"
              "Poslana sporočila (3):\n"
              "2026-05-04 08:00:00; Neodposlano; +38630111111; Eva, jutri ni pouka.\n"
              "2026-05-04 08:00:00; Neodposlano; +38630222222; Oče, roditeljski sestanek.\n"
              "2026-05-04 08:00:00; Neodposlano; +38630333333; Mati, izlet.\n"
              "\n"
              "Dnevnik obdelave (0):\n");
    // Masks out the other permission bits Qt may report, so the check says only that the owner can
    // read and write and that neither the group nor others can read.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The export is recorded under the pupil's key, with no class and without the name of the
    // file.
    EXPECT_EQ(RecordLines(db.Podatki()).toStdString(), "18|1||1|||ana");
}

// One erasure with everything it should leave behind. The strings describe the state afterwards,
// so a changed seed row in TwoFamilies affects several of them.
struct ErasureCase {
    const char* name;
    qint32 studentId;
    const char* result;
    const char* log;          // ID|number|text|state afterwards
    const char* recipients;   // SentRecipient afterwards
    const char* resendOffers; // the IDs "Pošlji znova" still takes, of 1 to 5
    const char* overview;     // the overview's lines for May 2026
};

class ErasureTest : public ::testing::TestWithParam<std::tuple<Backend, ErasureCase>> {};

// The line tied to the pupil is always blanked, an older one by number only when
// nobody else has the number today; the blanked lines are never sent again.
TEST_P(ErasureTest, BlanksTheFamilysLinesKeepsTheSharedNumbersAndSaysHowMany)
{
    const auto& [backend, erasure] = GetParam();
    TwoFamilies school(backend);
    TempDatabase& db = school.db;
    EXPECT_EQ(ErasePerson(db.Podatki(), erasure.studentId).Text().toStdString(), erasure.result);
    // A blanked line is not deleted: it keeps its ID and state, and only the number and the text
    // become "izbrisano".
    EXPECT_EQ(LogRows(db.Podatki()).toStdString(), erasure.log);
    Query recipients(db.Podatki());
    recipients.SetSql("SELECT * FROM SentRecipient ORDER BY SentID");
    recipients.Open();
    QStringList kept;
    for (; !recipients.AtEnd(); recipients.Next())
        kept << QStringList{recipients.ReadText("SentID"), recipients.ReadText("StudentID"),
                            recipients.ReadText("RecipientName"), recipients.ReadText("ChildName")}
                    .join(u'|');
    // The recipient row stays as well, but without the pupil's key and the names, as "1|||" shows
    // for Eva.
    EXPECT_EQ(kept.join(u'\n').toStdString(), erasure.recipients);
    // The pupil's own row is really deleted, unlike the log lines.
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM Student WHERE ID = %1").arg(erasure.studentId)), 0);
    QStringList offered;
    for (const ResendCandidate& candidate :
         LoadResendCandidates(db.Podatki(), RecipientDirectory::Load(db.Podatki()), {1, 2, 3, 4, 5}))
        offered << QString::number(candidate.id);
    EXPECT_EQ(offered.join(u',').toStdString(), erasure.resendOffers);
    SentMessagesModel overview(db.Podatki());
    // The period covers the whole of May, so all five lines appear, including the blanked ones.
    overview.Reload({StateChoice::All, QDate(2026, 5, 1), QDate(2026, 5, 31), {}});
    QStringList lines;
    for (int row = 0; row < overview.rowCount(); ++row) lines << overview.index(row).data().toString();
    EXPECT_EQ(lines.join(u'\n').toStdString(), erasure.overview);
}

const ErasureCase kErasures[] = {
    {"PupilWithBothParents", 1, "Izbrisanih vrstic dnevnika: 2. Ohranjenih: 1, ker to številko ima še kdo drug.",
     "1|izbrisano|izbrisano|2\n2|+38630222222|Oče, roditeljski sestanek.|2\n3|izbrisano|izbrisano|2\n"
     "4|+38630999999|Stara številka.|2\n5|+38630222222|Peter, plačilo.|2",
     "1|||\n5|2|Peter Zupan|Bor Zupan", "2,4,5",
     // The shared number is now named by the family that still has it; the erased
     // line keeps only who sent it.
     "Neodposlano: 04.05.2026, 08:00   +38630222222   Peter Zupan (oče)\n"
     "Neodposlano: 04.05.2026, 08:00   +38630222222   Peter Zupan (oče, otrok: Bor Zupan)   Pošiljatelj: ana\n"
     "Neodposlano: 04.05.2026, 08:00   +38630999999\n"
     "Neodposlano: 04.05.2026, 08:00   izbrisano   Pošiljatelj: ana\n"
     "Neodposlano: 04.05.2026, 08:00   izbrisano"},
    // Bor's father shares Eva's father's number: the line tied to him goes, the
    // older one by number stays, since Eva's father has that number too.
    {"ParentSharingANumberWithAnotherFamily", 2,
     "Izbrisanih vrstic dnevnika: 1. Ohranjenih: 1, ker to številko ima še kdo drug.",
     "1|+38630111111|Eva, jutri ni pouka.|2\n2|+38630222222|Oče, roditeljski sestanek.|2\n3|+38630333333|Mati, "
     "izlet.|2\n4|+38630999999|Stara številka.|2\n5|izbrisano|izbrisano|2",
     "1|1|Eva Kos|\n5|||", "1,2,3,4",
     "Neodposlano: 04.05.2026, 08:00   +38630111111   Eva Kos (učenec)   Pošiljatelj: ana\n"
     "Neodposlano: 04.05.2026, 08:00   +38630222222   Janez Kos (oče)\n"
     "Neodposlano: 04.05.2026, 08:00   +38630333333   Marija Kos (mati)\n"
     "Neodposlano: 04.05.2026, 08:00   +38630999999\n"
     "Neodposlano: 04.05.2026, 08:00   izbrisano   Pošiljatelj: ana"},
};

// Each erasure runs on both backends with its own TwoFamilies, so the two cases cannot affect each
// other.
INSTANTIATE_TEST_SUITE_P(Erasures, ErasureTest,
                         ::testing::Combine(::testing::Values(Backend::File, Backend::Server),
                                            ::testing::ValuesIn(kErasures)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param) == Backend::File ? "File_" : "Server_")
                                    + std::get<1>(row.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Backends, PersonExportTest, ::testing::Values(Backend::File, Backend::Server),
                         BackendName());

} // namespace
