// What the staff meet when the server fails them in the middle of their work: the
// connection ended while a save, a send, a state refresh, the promotion or an
// import writes, or between a commit and its reply, and a role that may read but
// not write. Each operation says so in Slovenian, as far as the server can tell
// what was stored, leaves none of its rows half written, and the sending run's
// summary counts as sent only what the gateway confirmed under a committed row.
#include "CommitCut.h"
#include "GatewayProcess.h"
#include "LostConnection.h"
#include "PostgresCluster.h"
#include "RecordingNotifier.h"
#include "SchoolRows.h"
#include "ScriptedPeer.h"
#include "TempDatabase.h"

#include "compose/RecipientList.h"
#include "compose/SendingRun.h"
#include "data/DatabaseError.h"
#include "jobs/GatewayJob.h"
#include "records/ImportColumns.h"
#include "records/ImportPreview.h"
#include "records/ImportRun.h"
#include "records/Promotion.h"
#include "records/StudentRows.h"
#include "reports/StateRefresh.h"
#include "text/CsvReader.h"
#include "CaseName.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs a save, a send, a state refresh, a promotion or an import against a small school on a
// PostgreSQL server, with one arranged failure per case. A case's stage plants a fault in the
// database, puts a relay in the way or switches to a role without write rights; then the operation
// runs, and its text and the rows left are compared with the expected ones. The shared state is
// location: the operations open their writing connections from it, so a stage has to change it
// before the operation starts. Setting up the school and reading it back go through db, which
// neither the relay nor the role affects.
constexpr GatewayTimings kShortWaits{300, 300, 5000};
// The promotion writes this date, and the two cases that cut its commit look for "2026-06-30" in
// the traffic, so a new date here needs the same change in those markers.
const QDateTime kNow(QDate(2026, 6, 30), QTime(14, 5, 9));

using Lost = LostConnection::When;
using Cut = CommitCut::When;
using Then = CommitCut::Afterwards;

// Class 1.a with five listed pupils (default mode sends nine messages: pupils 1,
// 3 and 5, every father but the fourth's, mothers 2 and 5) and class 2.a, empty.
class ServerFailureSchool;

// One row of the table. The class is declared ahead of this struct because the two functions take
// the fixture by reference, while the fixture's parameterised subclass needs the finished struct.
struct FailureCase {
    const char* name;
    // Runs after SetUp, so it can rely on the five pupils and two classes, and before the
    // operation opens its connection.
    std::function<void(ServerFailureSchool&)> stage;
    // Filled with pointers to member functions such as &ServerFailureSchool::Save; std::function
    // calls them on the fixture passed in.
    std::function<QString(ServerFailureSchool&)> operation; // what the user is told
    const char* told;
    // The full text of RowsLeft() after the operation, compared exactly, so a stray row or a
    // changed state fails the case.
    const char* rowsLeft;
};

using CaseTable::PrintTo;

class ServerFailureSchool : public ::testing::Test {
public:
    // The list is filled pupil by pupil, and the tests depend on the resulting order: the pupils'
    // own messages go first, to 1, 3 and 5, so the third message of a send is the one to Učenec5.
    void SetUp() override
    {
        location = db.Path();
        // Class 1.a has to be inserted first, because Save() and the retry test name it by the
        // literal ID 1.
        const qint64 first = InsertClass(db, "1", "a", "Ana Kos");
        InsertClass(db, "2", "a", "Bor Lah");
        RecipientList list(db.Podatki());
        for (int i = 1; i <= 5; ++i) {
            StudentRow student{.name = QStringLiteral("Učenec%1").arg(i), .surname = "Žagar", .classId = first};
            // Pupils, fathers and mothers get separate number ranges, so one number identifies one
            // message: 200000 + 5 becomes +38630200005, which the marker "30200005" finds in pupil
            // 5's own row and no other.
            student.studentPhone.number = QString::number(200000 + i);
            student.fatherPhone.number = QString::number(300000 + i);
            student.motherPhone.number = QString::number(400000 + i);
            student.sendToStudent = i % 2 == 1;
            student.sendToFather = i != 4;
            student.sendToMother = i == 2 || i == 5;
            list.AddStudents({qint32(InsertStudent(db, student))});
        }
    }

    // The operations run as the staff's program does, on a connection of their own.
    QString Save()
    {
        // Opened here and not in SetUp, so that it uses the location the stage left behind, be it
        // the relay or the read-only role.
        TPodatki staff(location);
        StudentRecord record;
        record.name = "Nina";
        record.surname = "Novak";
        record.classId = 1;
        try {
            SaveStudent(staff, record, std::nullopt);
            // An empty text stands for success; the case where just the reply to the commit was
            // lost expects exactly this.
            return QString();
        } catch (const DatabaseError& error) {
            return error.Message();
        }
    }

    QString Send()
    {
        // A gateway process of its own for each send, so the count of received messages at the end
        // belongs to this run alone.
        GatewayProcess gateway;
        RecordingNotifier notifier;
        GatewayJob job({gateway.Settings(), location, kShortWaits, 200}, notifier);
        // The run is composed over db.Podatki(), where SetUp filled the recipient list, while the
        // job gets location. The plan can therefore be made even when the staged failure stops the
        // writing.
        const SendingRun run(db.Podatki(), "Jutri ni pouka, -ucenec-.", RecipientChoice{}, QDate(2004, 3, 5));
        const SendingPlan plan = run.Plan();
        SendingOutcome outcome;
        job.Start([&](GatewayJobContext& context) { outcome = run.Run(plan, context); });
        // The lambda fills outcome by reference, so nothing may read it until the job has
        // finished.
        job.WaitForFinished();
        job.RethrowFailure();
        // Puts the run's own summary beside the gateway's count. Confirmed, unconfirmed and unsent
        // add up to the nine planned messages, as in 2 + 0 + 7, and the last number shows
        // independently how many messages really reached the gateway.
        return QStringLiteral("%1 [potrjenih %2, nepotrjenih %3, neposlanih %4; prehod jih ima %5]")
            .arg(outcome.stopError)
            .arg(outcome.handedOver)
            .arg(outcome.unconfirmed.size())
            .arg(outcome.notSent)
            .arg(gateway.ReceivedMessages().size());
    }

    QString Refresh()
    {
        // RefreshStates is handed no time, so the two rows are dated from the real clock and not
        // from kNow. They are the first messages in the database and get the IDs 1 and 2 that the
        // peer's replies and the expected texts use.
        InsertSentMessage(db, {.whenSent = QDateTime::currentDateTime().addSecs(-60)});
        InsertSentMessage(db, {.whenSent = QDateTime::currentDateTime().addSecs(-120)});
        ScriptedPeer peer;
        // The peer answers for message 1 and then for message 2, so the gateway side succeeds and
        // what goes wrong is the storing. States still reading 0 | 0 afterwards show that neither
        // answer was written.
        peer.AcceptLogin().Reply(6, "BEGIN\r\n1 1\r\nEND\r\n").Reply(9, "BEGIN\r\n2 1\r\nEND\r\n");
        peer.Start();
        RecordingNotifier notifier;
        GatewayJob job({peer.Settings(), location, kShortWaits, 200}, notifier);
        RefreshOutcome outcome;
        job.Start([&outcome](GatewayJobContext& context) { outcome = RefreshStates(context); });
        job.WaitForFinished();
        job.RethrowFailure();
        return QStringLiteral("%1 [shranjenih %2]").arg(outcome.error).arg(outcome.stored);
    }

    QString Promote()
    {
        TPodatki staff(location);
        try {
            // Takes the fixed kNow instead of the clock, so the date in the statements is known in
            // advance to the relay's marker.
            PromoteClasses(staff, kNow, 0);
            return QString();
        } catch (const DatabaseError& error) {
            return error.Message();
        }
    }

    QString Import()
    {
        const CsvTable table = ReadCsv("Ime;Priimek;Razred\nJan;Kos;2.a\nEva;Lah;2.a\nIvo;Bizjak;3.b\n");
        // The preview reads through db, so a staged failure meets the import in RunImport and not
        // while the rows are being checked.
        const QList<ImportRow> rows =
            PreviewImport(db.Podatki(), table.rows, ProposeColumns(table.rows.first()), {false, true});
        TPodatki staff(location);
        // A failed import is reported in the result's text instead of being thrown, so no catch is
        // needed here, unlike in Save() and Promote().
        return RunImport(staff, rows).Text();
    }

    // A role that may read every table and write none: a staff member whose rights
    // the owner forgot to grant.
    void ReadOnlyRole()
    {
        // Roles belong to the whole cluster, not to one database, so an earlier case may have
        // created this one already. PostgreSQL has no CREATE ROLE IF NOT EXISTS, hence the block
        // that looks first.
        PostgresCluster::Shared().Run("DO $$BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'bralec') THEN "
                                      "CREATE ROLE bralec LOGIN; END IF; END$$");
        // Covers the tables that exist at this moment, so it has to run after the schema is in
        // place. With reading allowed, an operation gets as far as its first write before it is
        // refused.
        db.Exec("GRANT SELECT ON ALL TABLES IN SCHEMA public TO bralec");
        // SELECT on a sequence allows reading it but not drawing the next value, so the role stays
        // unable to write.
        db.Exec("GRANT SELECT ON ALL SEQUENCES IN SCHEMA public TO bralec");
        // Just the operations change to the role; db keeps its own rights, so RowsLeft() still
        // works.
        location = PostgresCluster::Shared().Location(db.ServerDatabase(), "bralec");
    }

    QString RowsLeft()
    {
        // Rows are ordered by ID, which keeps the text stable and puts a newly saved pupil last.
        // The four texts are passed to one arg() call, which replaces them in a single pass, so a
        // % inside a name would not be taken for a placeholder; that call takes strings, hence
        // QString::number for the count.
        return QStringLiteral("učenci %1; razredi %2; sporočila %3 (stanja %4)")
            .arg(RowsAsText(db, "Student", "Name", ",", "ID"), RowsAsText(db, "Class", "Year || Division", ",", "ID"),
                 QString::number(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS")),
                 RowsAsText(db, "SentSMS", "State", ",", "ID"));
    }

    // The program connects through a relay that ends its connection at the first
    // COMMIT after marker went by.
    void CutAt(const QByteArray& marker, Cut when, Then afterwards)
    {
        // What the user should be told depends on both choices. Cut before the commit, the change
        // is not stored. Cut after it, the change is stored: if the server still answers, the
        // program can find that out and reports success; if the server is gone, it has to say that
        // the result is unknown.
        cut = std::make_unique<CommitCut>(db.ServerDatabase(), marker, when, afterwards);
        // From here on the operations go through the relay, so this has to come before they
        // connect. The connection of db goes past it and is not cut.
        location = cut->Location();
    }

    TempDatabase db{Backend::Server};
    QString location;
    // Empty unless CutAt() was called. It is held here so the relay lives through the operation,
    // and declared after db so it is destroyed before the database it leads to.
    std::unique_ptr<CommitCut> cut;
};

// Adds the table's parameter to the school, so that TEST_P can run once for each case.
class ServerFailureTable : public ServerFailureSchool, public ::testing::WithParamInterface<FailureCase> {};

// The same school without a parameter, for a test that makes two attempts and does not fit the
// table's single operation.
class ServerFailureAfterwards : public ServerFailureSchool {};

const char* const kSchoolAsItWas = "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5; razredi 1a | 2a; "
                                   "sporočila 0 (stanja )";
// Nina comes last because the pupils are listed by ID.
const char* const kSchoolWithNina = "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5 | Nina; razredi 1a | "
                                    "2a; sporočila 0 (stanja )";
// One class remains: the empty 2.a is deleted and 1.a becomes 2.a, with its five pupils kept.
const char* const kSchoolPromoted = "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5; razredi 2a; "
                                    "sporočila 0 (stanja )";

TEST_P(ServerFailureTable, SaysWhatHappenedAndLeavesNoHalfDoneWrite)
{
    const FailureCase& c = GetParam();
    // Has to precede the operation, which reads location when it connects.
    c.stage(*this);
    EXPECT_EQ(c.operation(*this).toStdString(), c.told);
    EXPECT_EQ(RowsLeft().toStdString(), c.rowsLeft);
    // Without this check, a marker that did not occur in the traffic would go unnoticed in the
    // cases that expect success, since an undisturbed operation gives the same text and the same
    // rows.
    if (cut) {
        EXPECT_TRUE(cut->HasCut());
    }
}

// After a lost connection the next action connects again: the staff try once more and it is saved.
TEST_F(ServerFailureAfterwards, TheSaveTriedAgainIsStored)
{
    // Opened before the fault is planted and used for both saves, so the second one shows that
    // this same object connects again.
    TPodatki staff(location);
    // The temporary object is gone at the end of this statement, but what it set up in the
    // database stays. It strikes once: the second save also inserts a Nina, and it succeeds.
    LostConnection(db, "Student", "INSERT", "NEW.Name = 'Nina'", Lost::InTheStatement);
    StudentRecord record;
    record.name = "Nina";
    record.surname = "Novak";
    record.classId = 1;
    EXPECT_THROW(SaveStudent(staff, record, std::nullopt), DatabaseError);
    // Not wrapped in an expectation, because an exception here fails the test by itself.
    SaveStudent(staff, record, std::nullopt);
    EXPECT_EQ(RowsLeft().toStdString(), "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5 | Nina; "
                                                "razredi 1a | 2a; sporočila 0 (stanja )");
}

// The first cases lose the connection through a fault in the database, the next through the relay
// around a COMMIT, and the last are refused for lack of rights. The import's lost connection
// stands after the relay cases.
INSTANTIATE_TEST_SUITE_P(
    Table, ServerFailureTable,
    ::testing::Values(
        FailureCase{"connection lost in a save",
                    [](ServerFailureSchool& fixture) {
                        // The connection ends in the INSERT, before any COMMIT was sent, so the
                        // message can say plainly that nothing was stored.
                        LostConnection(fixture.db, "Student", "INSERT", "NEW.Name = 'Nina'", Lost::InTheStatement);
                    },
                    &ServerFailureSchool::Save, "Napaka v bazi podatkov: povezava s strežnikom baze podatkov je prekinjena, zato sprememba ni shranjena.", kSchoolAsItWas},
        FailureCase{"connection lost in a send, at the row",
                    [](ServerFailureSchool& fixture) {
                        // Counted while the row is being inserted: two rows are already there, so
                        // the fault meets the third message, to Učenec5. Two are confirmed and 9 -
                        // 2 = 7 remain unsent.
                        LostConnection(fixture.db, "SentSMS", "INSERT", "(SELECT COUNT(*) FROM SentSMS) = 2",
                                       Lost::InTheStatement);
                    },
                    &ServerFailureSchool::Send,
                    "sporočila za Učenec5 Žagar (učenec) ni mogoče zapisati v bazo podatkov (Napaka v bazi podatkov: "
                    "povezava s strežnikom baze podatkov je prekinjena, zato sprememba ni shranjena.), zato od njega ni "
                    "bilo poslano nič. [potrjenih 2, nepotrjenih 0, neposlanih 7; prehod jih ima 2]",
                    "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5; razredi 1a | 2a; sporočila 2 (stanja 0 | 0)"},
        FailureCase{"connection lost in a send, at the commit",
                    [](ServerFailureSchool& fixture) {
                        // The same third message as in the case before, but at the commit its own
                        // row is counted as well, so the number is 3 and not 2.
                        LostConnection(fixture.db, "SentSMS", "INSERT", "(SELECT COUNT(*) FROM SentSMS) = 3",
                                       Lost::AtTheCommit);
                    },
                    &ServerFailureSchool::Send,
                    "sporočila za Učenec5 Žagar (učenec) ni mogoče zapisati v bazo podatkov (Napaka v bazi podatkov: "
                    "povezava s strežnikom baze podatkov se je prekinila med shranjevanjem; sprememba ni shranjena.), "
                    "zato od njega ni bilo poslano nič. [potrjenih 2, nepotrjenih 0, neposlanih 7; prehod jih ima 2]",
                    "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5; razredi 1a | 2a; sporočila 2 (stanja 0 | 0)"},
        FailureCase{"connection lost in a refresh",
                    [](ServerFailureSchool& fixture) {
                        // Strikes at message 1, and the expected 0 | 0 shows that message 2's
                        // state is not stored after that failure either.
                        LostConnection(fixture.db, "SentSMS", "UPDATE", "NEW.ID = 1", Lost::InTheStatement);
                    },
                    &ServerFailureSchool::Refresh,
                    // The state is stored by its statement alone, whose reply the connection may have lost.
                    "Stanja sporočila 1 ni bilo mogoče shraniti: Napaka v bazi podatkov: povezava s strežnikom baze "
                    "podatkov se je prekinila med shranjevanjem, zato ni znano, ali je sprememba shranjena. "
                    "[shranjenih 0]",
                    "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5; razredi 1a | 2a; sporočila 2 (stanja 0 | 0)"},
        FailureCase{"connection lost in the promotion",
                    [](ServerFailureSchool& fixture) {
                        // Matches class 1.a at the moment it is raised to year 2.
                        LostConnection(fixture.db, "Class", "UPDATE", "NEW.Year = '2'", Lost::InTheStatement);
                    },
                    &ServerFailureSchool::Promote, "Napaka v bazi podatkov: povezava s strežnikom baze podatkov je prekinjena, zato sprememba ni shranjena.", kSchoolAsItWas},
        FailureCase{"connection lost at the promotion's commit",
                    [](ServerFailureSchool& fixture) {
                        // Matches the removal of the old 2.a but breaks off at the commit, when
                        // the promotion's changes have been made. Both classes must be back
                        // afterwards.
                        LostConnection(fixture.db, "Class", "DELETE", "OLD.Year = '2'", Lost::AtTheCommit);
                    },
                    &ServerFailureSchool::Promote,
                    "Napaka v bazi podatkov: povezava s strežnikom baze podatkov se je prekinila med shranjevanjem; "
                    "sprememba ni shranjena.",
                    kSchoolAsItWas},
        FailureCase{"reply of a save's commit lost",
                    [](ServerFailureSchool& fixture) { fixture.CutAt("Nina", Cut::AfterTheCommit, Then::ServerAnswers); },
                    &ServerFailureSchool::Save, "", kSchoolWithNina},
        FailureCase{"save's commit lost on its way",
                    [](ServerFailureSchool& fixture) { fixture.CutAt("Nina", Cut::BeforeTheCommit, Then::ServerAnswers); },
                    &ServerFailureSchool::Save,
                    "Napaka v bazi podatkov: povezava s strežnikom baze podatkov se je prekinila med shranjevanjem; "
                    "sprememba ni shranjena.",
                    kSchoolAsItWas},
        FailureCase{"reply of a save's commit lost and the server gone",
                    [](ServerFailureSchool& fixture) { fixture.CutAt("Nina", Cut::AfterTheCommit, Then::ServerGone); },
                    &ServerFailureSchool::Save,
                    "Napaka v bazi podatkov: povezava s strežnikom baze podatkov se je prekinila med shranjevanjem, zato ni "
                    "znano, ali je sprememba shranjena.",
                    kSchoolWithNina},
        FailureCase{"reply of a message row's commit lost",
                    [](ServerFailureSchool& fixture) {
                        // The row of the third message is found to be stored, so the run carries
                        // on and all nine messages go out.
                        fixture.CutAt("30200005", Cut::AfterTheCommit, Then::ServerAnswers);
                    },
                    &ServerFailureSchool::Send, " [potrjenih 9, nepotrjenih 0, neposlanih 0; prehod jih ima 9]",
                    "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5; razredi 1a | 2a; sporočila 9 (stanja 0 | 0 | "
                    "0 | 0 | 0 | 0 | 0 | 0 | 0)"},
        FailureCase{"message row's commit lost on its way",
                    [](ServerFailureSchool& fixture) {
                        // Here the third row did not reach the database, so its message must not
                        // go to the gateway and the run stops with two sent.
                        fixture.CutAt("30200005", Cut::BeforeTheCommit, Then::ServerAnswers);
                    },
                    &ServerFailureSchool::Send,
                    "sporočila za Učenec5 Žagar (učenec) ni mogoče zapisati v bazo podatkov (Napaka v bazi podatkov: "
                    "povezava s strežnikom baze podatkov se je prekinila med shranjevanjem; sprememba ni shranjena.), "
                    "zato od njega ni bilo poslano nič. [potrjenih 2, nepotrjenih 0, neposlanih 7; prehod jih ima 2]",
                    "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5; razredi 1a | 2a; sporočila 2 (stanja 0 | 0)"},
        FailureCase{"reply of a message row's commit lost and the server gone",
                    [](ServerFailureSchool& fixture) {
                        // The one send case where rows and messages differ: three rows are stored
                        // but the gateway has two messages. The run cannot know whether the third
                        // row exists, so it does not send, and the text warns that the row may
                        // remain shown as »Pošiljam«.
                        fixture.CutAt("30200005", Cut::AfterTheCommit, Then::ServerGone);
                    },
                    &ServerFailureSchool::Send,
                    "sporočila za Učenec5 Žagar (učenec) ni mogoče zapisati v bazo podatkov (Napaka v bazi podatkov: "
                    "povezava s strežnikom baze podatkov se je prekinila med shranjevanjem, zato ni znano, ali je "
                    "sprememba shranjena.), zato od njega ni bilo poslano nič. Če je bil njegov zapis kljub temu "
                    "shranjen, v pregledu poslanih sporočil ostaja kot »Pošiljam«, čeprav ni bil poslan. [potrjenih 2, "
                    "nepotrjenih 0, neposlanih 7; prehod jih ima 2]",
                    "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5; razredi 1a | 2a; sporočila 3 (stanja 0 | 0 | "
                    "0)"},
        FailureCase{"reply of the promotion's commit lost",
                    [](ServerFailureSchool& fixture) {
                        // The commit went through and the server can confirm it, so the user is
                        // told nothing and the school is promoted.
                        fixture.CutAt("2026-06-30", Cut::AfterTheCommit, Then::ServerAnswers);
                    },
                    &ServerFailureSchool::Promote, "", kSchoolPromoted},
        FailureCase{"promotion's commit lost on its way",
                    [](ServerFailureSchool& fixture) {
                        // The same marker, but the COMMIT does not arrive, so the server drops the
                        // open transaction and both classes stay as they were.
                        fixture.CutAt("2026-06-30", Cut::BeforeTheCommit, Then::ServerAnswers);
                    },
                    &ServerFailureSchool::Promote,
                    "Napaka v bazi podatkov: povezava s strežnikom baze podatkov se je prekinila med shranjevanjem; "
                    "sprememba ni shranjena.",
                    kSchoolAsItWas},
        FailureCase{"connection lost in an import",
                    [](ServerFailureSchool& fixture) {
                        // Eva is the second pupil imported, so the failure comes with Jan's row
                        // already written in the same import.
                        LostConnection(fixture.db, "Student", "INSERT", "NEW.Name = 'Eva'", Lost::InTheStatement);
                    },
                    &ServerFailureSchool::Import,
                    "Nič ni bilo uvoženo: zapis pri vrstici 3 ni uspel: Napaka v bazi podatkov: povezava s strežnikom "
                    "baze podatkov je prekinjena, zato sprememba ni shranjena.",
                    kSchoolAsItWas},
        FailureCase{"no right to write a save", [](ServerFailureSchool& fixture) { fixture.ReadOnlyRole(); },
                    &ServerFailureSchool::Save,
                    "Napaka v bazi podatkov: uporabnik baze nima dovoljenja za to dejanje (permission denied for table "
                    "Student), zato sprememba ni shranjena",
                    kSchoolAsItWas},
        FailureCase{"no right to write a send", [](ServerFailureSchool& fixture) { fixture.ReadOnlyRole(); },
                    &ServerFailureSchool::Send,
                    "sporočila za Učenec1 Žagar (učenec) ni mogoče zapisati v bazo podatkov (Napaka v bazi podatkov: "
                    "uporabnik baze nima dovoljenja za to dejanje (permission denied for table SentSMS), zato sprememba "
                    "ni shranjena), zato od njega ni bilo poslano nič. [potrjenih 0, nepotrjenih 0, neposlanih 9; "
                    "prehod jih ima 0]",
                    kSchoolAsItWas},
        FailureCase{"no right to write a refresh", [](ServerFailureSchool& fixture) { fixture.ReadOnlyRole(); },
                    &ServerFailureSchool::Refresh,
                    "Stanja sporočila 1 ni bilo mogoče shraniti: Napaka v bazi podatkov: uporabnik baze nima dovoljenja "
                    "za to dejanje (permission denied for table SentSMS), zato sprememba ni shranjena [shranjenih 0]",
                    "učenci Učenec1 | Učenec2 | Učenec3 | Učenec4 | Učenec5; razredi 1a | 2a; sporočila 2 (stanja 0 | 0)"},
        FailureCase{"no right to write the promotion", [](ServerFailureSchool& fixture) { fixture.ReadOnlyRole(); },
                    &ServerFailureSchool::Promote,
                    // The promotion first holds the classes, pupils and lists for itself.
                    "Napaka v bazi podatkov: uporabnik baze nima dovoljenja za to dejanje (permission denied for table "
                    "Class), zato sprememba ni shranjena",
                    kSchoolAsItWas},
        FailureCase{"no right to write an import", [](ServerFailureSchool& fixture) { fixture.ReadOnlyRole(); },
                    &ServerFailureSchool::Import,
                    "Nič ni bilo uvoženo: zapis pri vrstici 2 ni uspel: Napaka v bazi podatkov: uporabnik baze nima "
                    "dovoljenja za to dejanje (permission denied for table Student), zato sprememba ni shranjena",
                    kSchoolAsItWas}),
    CaseName());

} // namespace
