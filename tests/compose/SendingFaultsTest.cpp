// The sending run against a misbehaving database and gateway, as one table: for each
// fault, what SentSMS holds, what the gateway holds and what the summary counts.
// Whatever the fault, the gateway never holds a message the summary calls not sent.
#include "GatewayProcess.h"
#include "RecordingNotifier.h"
#include "SchoolRows.h"
#include "ScriptedPeer.h"
#include "TempDatabase.h"
#include "WritesHeldBack.h"

#include "compose/RecipientList.h"
#include "compose/SendingRun.h"
#include "data/DataModuleUnit.h"
#include "data/DatabaseBackend.h"
#include "data/Query.h"
#include "jobs/GatewayJob.h"
#include "gateway/GatewayLine.h"
#include "CaseName.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unistd.h>

namespace {

// Cases in which the gateway falls silent have to sit these waits out, so they are far shorter
// than those of the sending driver.
constexpr GatewayTimings kShortWaits{300, 300, 5000};
const QString kText = QStringLiteral("Pozdravljeni -ucenec-");

// Faults on the database's side; the gateway's misbehaviour is described by the options or the
// script of a case. The bad area code and the long text are put into the data before the plan is
// made, the other faults set in between plan and run.
enum class Fault {
    None,
    WriteLockHeld,
    ReadOnlyFile,
    BadAreaCodeForSecond,
    TextOverLimitForSecond,
    // The last write of the second message's record fails (its recipient row's key is taken).
    SecondRecipientKeyTaken
};

// Lines of a connection: the login is 1 to 3, the k-th message 4k to 4k + 3.
struct FaultCase {
    const char* name;
    // Read only when the script is empty, since an empty script is what selects the gateway
    // process over the scripted peer.
    QStringList gatewayOptions;       // vt-gateway, unless a script is given
    std::map<int, QByteArray> script; // the scripted peer's replies after the login
    // The line on which the peer closes the connection; 0 means that it is not told to close.
    int scriptClosesOn = 0;
    // Counted like the script's lines. Only the number of a text line has an effect, because a
    // message is held or not by the answer to its text: 10 is the second message's text.
    std::set<int> refusedLines; // lines whose message the scripted peer refused
    Fault fault = Fault::None;
    // What it must come to.
    bool loggedIn = true;
    // The counts start at 0, so a case names only those it expects to differ. Handed over,
    // unconfirmed, not sent and failures must add up to the three persons.
    int sentSmsRows = 0;
    int gatewayHolds = 0;
    int handedOver = 0;
    int unconfirmed = 0;
    int notSent = 0;
    int failures = 0;
    const char* shown = ""; // part of the summary, or of the warning without a login
};

using CaseTable::PrintTo;

// The file cannot be written, even by root (whom permissions do not stop).
class ReadOnlyFile {
public:
    // Root gets the immutable flag, because permissions would not stop it; another user gets
    // permissions without write access. Either step can fail, for instance on a file system
    // without that flag, and Done() then tells the caller.
    explicit ReadOnlyFile(const QString& path) : m_path(path)
    {
        if (geteuid() == 0) {
            m_immutable = QProcess::execute("chattr", {"+i", path}) == 0;
            m_done = m_immutable;
        } else {
            m_done = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        }
    }
    // The immutable flag must go first: while it is set, the permissions of the file cannot be
    // changed either, and the temporary database could not be removed.
    ~ReadOnlyFile()
    {
        if (m_immutable) QProcess::execute("chattr", {"-i", m_path});
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    bool Done() const { return m_done; }

private:
    QString m_path;
    // Set only if the flag was really put on, so the destructor does not try to take off what was
    // never there.
    bool m_immutable = false;
    bool m_done = false;
};

// What a scripted peer keeps: every text line it took in and did not refuse ("exit"
// in a text's place ends the connection instead).
int ScriptedHolds(const QByteArray& received, const std::set<int>& refusedLines)
{
    QList<QByteArray> lines = received.split('\r');
    // Split leaves a last piece even when the bytes end with a CR, in which case it is empty; an
    // unfinished line lands there too. Either way it must not count.
    lines.removeLast(); // what follows the last CR is no line
    int holds = 0;
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        if (lines[i] == "smssend" && lines[i + 2] != "exit" && !refusedLines.count(int(i + 3))) ++holds;
    return holds;
}

// Every case runs against both kinds of database. The fixture lists three students and carries one
// run through in Send(); the test body picks the gateway and compares log, gateway and summary.
class SendingFaultsTest : public ::testing::TestWithParam<std::tuple<Backend, FaultCase>> {
protected:
    const FaultCase& Case() const { return std::get<1>(GetParam()); }

    // Only the students themselves are flagged to get messages, so the plan has one message a
    // person: Ana Kos first, Bor Lah second, Eva Vidmar third. The cases speak of the second
    // message and mean Bor, whose key is studentIds[1].
    void SetUp() override
    {
        const qint64 classId = InsertClass(db, "1", "a", "Ana Kos");
        int number = 200001;
        for (const char* name : {"Ana Kos", "Bor Lah", "Eva Vidmar"}) {
            const QStringList parts = QString::fromUtf8(name).split(' ');
            StudentRow student{.name = parts[0], .surname = parts[1], .classId = classId, .sendToStudent = true};
            student.studentPhone.number = QString::number(number++);
            studentIds.push_back(InsertStudent(db, student));
            RecipientList(db.Podatki()).AddStudents({qint32(studentIds.back())});
        }
    }

    QString Text() const
    {
        // The space and the filler leave room for a name of 11 characters. "Eva Vidmar" has 10 and
        // ends one below the limit; "Bartolomej Lahovnik-Podgoršek" has 29 and goes 18 over it.
        if (Case().fault != Fault::TextOverLimitForSecond) return kText;
        // Room for the shorter names only.
        return QString(kGatewayLineLimit - 12, u'x') + " -ucenec-";
    }

    void PrepareTheSecondStudent()
    {
        if (Case().fault == Fault::BadAreaCodeForSecond) {
            // "д" is no Windows-1250 character, so the number cannot be a gateway line.
            db.Exec("INSERT INTO AreaCodeTable (Country, AreaCode, AreaCodeDesc) VALUES (1, '4д', 'pokvarjena')");
            // The row's key is given by the database, so it is looked up by the code just
            // inserted. The student's number then reads +3864д200002, as the expected summary
            // shows.
            db.Exec(QStringLiteral("UPDATE Student SET AreaCode = %1 WHERE ID = %2")
                        .arg(db.ScalarInteger("SELECT ID FROM AreaCodeTable WHERE AreaCode = '4д'"))
                        .arg(studentIds[1]));
        }
        // The new name still sorts between the other two by first name as well as by surname, so
        // this student stays the second.
        if (Case().fault == Fault::TextOverLimitForSecond)
            db.Exec(
                QStringLiteral("UPDATE Student SET Name = 'Bartolomej', Surname = 'Lahovnik-Podgoršek' WHERE ID = %1")
                    .arg(studentIds[1]));
    }

    // Makes the plan, sets the fault in, runs the job and cleans up, in that order. The plan has
    // to come first so that a lock or a read-only file meets the run and not the reading of the
    // recipients.
    SendingOutcome Send(const GatewaySettings& settings)
    {
        PrepareTheSecondStudent();
        const SendingRun run(db.Podatki(), Text(), RecipientChoice{}, QDate(2026, 12, 21));
        const SendingPlan plan = run.Plan();
        // Both holders live outside the ifs, so that the fault lasts while the job runs and is not
        // undone at the end of the block that made it.
        std::unique_ptr<FileWorld> heldLock;
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (Case().fault == Fault::WriteLockHeld) heldLock = HoldWritesBack(db, "SentSMS");
        if (Case().fault == Fault::ReadOnlyFile) {
            readOnly = std::make_unique<ReadOnlyFile>(db.Path());
            // An outcome without a login and without a warning is the sign by which the test tells
            // that the fault could not be made, and skips.
            if (!readOnly->Done()) return {};
        }
        const QString intruder = QStringLiteral("vsiljivec");
        // The run's first record takes the key after the counter and its second the one after
        // that: with the counter at 0, the row for SentID 2 is already there. The second record's
        // last write then fails, and its earlier writes must be undone.
        if (Case().fault == Fault::SecondRecipientKeyTaken)
            db.Exec(QStringLiteral("INSERT INTO SentRecipient (SentID, SentBy) VALUES (%1, '%2')")
                        .arg(db.Podatki().Backend().KeyCounter("SentSMS") + 2)
                        .arg(intruder));
        GatewayJob job({settings, db.Path(), kShortWaits, 200}, notifier);
        // Filled from within the job through a reference, so it may be read only after
        // WaitForFinished() has returned.
        SendingOutcome outcome;
        job.Start([&](GatewayJobContext& context) { outcome = run.Run(plan, context); });
        job.WaitForFinished();
        // The lock must go before the DELETE below, which writes to the same database and would
        // itself be held back.
        if (heldLock) heldLock->Release();
        // The planted row belongs to no message. Left in place it would spoil the comparison of
        // recipient rows with logged rows; for the other faults nothing matches and nothing is
        // deleted.
        db.Exec(QStringLiteral("DELETE FROM SentRecipient WHERE SentBy = '%1'").arg(intruder));
        // Comes after the cleanup, so that a failure thrown on from the job leaves neither the
        // lock nor the planted row behind.
        job.RethrowFailure();
        return outcome;
    }

    QStringList LoggedTexts()
    {
        Query query(db.Podatki());
        query.SetSql("SELECT SMSText FROM SentSMS ORDER BY ID");
        query.Open();
        QStringList texts;
        for (; !query.AtEnd(); query.Next()) texts << query.ReadText("SMSText");
        return texts;
    }

    TempDatabase db{std::get<0>(GetParam())};
    // In the order of insertion, which here is also the order of the messages.
    std::vector<qint64> studentIds;
    RecordingNotifier notifier;
};

// The counts are compared with the case first; after that come rules that hold for every case,
// whatever its numbers, such as that the gateway holds no more than was confirmed or left
// unconfirmed.
TEST_P(SendingFaultsTest, LogGatewayAndSummaryAgree)
{
    const FaultCase& test = Case();
    if (test.fault == Fault::ReadOnlyFile && db.Kind() == Backend::Server)
        GTEST_SKIP() << "a read-only file is a matter of the file";
    SendingOutcome outcome;
    int gatewayHolds = 0;
    QStringList gatewayTexts;
    // The gateway process can be asked for the messages it stored, texts included. The scripted
    // peer stores none, so its count is worked out from the bytes it read, and the list of texts
    // stays empty.
    if (test.script.empty()) {
        GatewayProcess gateway(test.gatewayOptions);
        outcome = Send(gateway.Settings());
        for (const StoredMessage& message : gateway.ReceivedMessages()) gatewayTexts << message.text;
        gatewayHolds = int(gatewayTexts.size());
    } else {
        ScriptedPeer peer;
        peer.AcceptLogin();
        for (const auto& [line, reply] : test.script) peer.Reply(line, reply);
        if (test.scriptClosesOn > 0) peer.CloseOn(test.scriptClosesOn);
        peer.Start();
        outcome = Send(peer.Settings());
        // Counted only from what had arrived by the close of the connection, so no line still on
        // its way is missed.
        gatewayHolds = ScriptedHolds(peer.ReceivedWhenClosed(), test.refusedLines);
    }
    // A run that met a really read-only file has logged in, so only the early return of Send()
    // fits this condition.
    if (test.fault == Fault::ReadOnlyFile && !outcome.loggedIn && notifier.warnings.isEmpty())
        GTEST_SKIP() << "the file could not be made read-only here";

    const QStringList logged = LoggedTexts();
    EXPECT_EQ(outcome.loggedIn, test.loggedIn);
    EXPECT_EQ(logged.size(), test.sentSmsRows);
    EXPECT_EQ(gatewayHolds, test.gatewayHolds);
    // The number of persons comes from the plan, so it is 3 even where the login failed or the run
    // stopped at the first message.
    EXPECT_EQ(outcome.personCount, 3);
    EXPECT_EQ(outcome.handedOver, test.handedOver);
    EXPECT_EQ(int(outcome.unconfirmed.size()), test.unconfirmed);
    EXPECT_EQ(outcome.notSent, test.notSent);
    EXPECT_EQ(int(outcome.failures.size()), test.failures);
    // Each person falls into exactly one group. When the second id is refused, that is 1 handed
    // over, 1 unconfirmed, 1 not sent and 0 failures.
    EXPECT_EQ(outcome.handedOver + int(outcome.unconfirmed.size()) + outcome.notSent + int(outcome.failures.size()), 3);
    // The gateway holds only what the summary confirms or leaves unconfirmed, and
    // every message it holds is in the log to be looked up.
    EXPECT_LE(gatewayHolds, outcome.handedOver + int(outcome.unconfirmed.size()));
    // Has texts to look at only with the gateway process. The text is cut in the message because
    // that of the length case nearly fills a gateway line.
    for (const QString& text : gatewayTexts) EXPECT_TRUE(logged.contains(text)) << text.left(60).toStdString();
    // Every logged row says who sent it to whom; a row taken out takes that along.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentRecipient"), logged.size());
    // With the equal counts above, this finds a recipient row left behind when its message's row
    // was taken out again.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentRecipient WHERE SentID NOT IN (SELECT ID FROM SentSMS)"), 0);

    // Without a login the summary has nothing to show, and what the user saw is the last warning
    // of the notifier instead.
    const QString shown = test.loggedIn ? OutcomeMessage(outcome).value_or(OutcomeBox{}).text
                                        : (notifier.warnings.isEmpty() ? QString() : notifier.warnings.last().text);
    EXPECT_TRUE(shown.contains(QString::fromUtf8(test.shown))) << shown.toStdString();
    // The sentence of full success must not appear beside a person who got nothing or was not
    // confirmed, wherever in the text it might stand.
    if (!outcome.AllHandedOver() && test.loggedIn) {
        EXPECT_FALSE(shown.contains("Sporočila so bila poslana!"));
    }
    // Only a message the gateway may hold keeps its row, and none of them is marked as
    // certainly not out.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS WHERE State = 0 AND CertainlyNotOut = 0"),
              test.sentSmsRows);
}

const QByteArray kOk = "OK\r\n";

// The replies to the lines of the three messages, 4 to 15, each a whole line, except
// those given.
std::map<int, QByteArray> AnsweredExcept(const std::map<int, QByteArray>& except)
{
    std::map<int, QByteArray> script;
    for (int line = 4; line <= 15; ++line) script[line] = kOk;
    for (const auto& [line, reply] : except) script[line] = reply;
    return script;
}

const FaultCase kFaultCases[] = {
    {.name = "WriteLockHeldByAnotherConnection",
     .fault = Fault::WriteLockHeld,
     .notSent = 3,
     .shown = "od njega ni bilo poslano nič"},
    {.name = "ReadOnlyDatabase", .fault = Fault::ReadOnlyFile, .notSent = 3, .shown = "od njega ni bilo poslano nič"},
    {.name = "SecondRecordFailsAtItsLastWrite",
     .fault = Fault::SecondRecipientKeyTaken,
     .sentSmsRows = 1,
     .gatewayHolds = 1,
     .handedOver = 1,
     .notSent = 2,
     .shown = "sporočila za Bor Lah (učenec) ni mogoče zapisati v bazo podatkov"},
    // A refusal of each of the four lines of the second message: the run stops there.
    {.name = "SecondSmssendRefused",
     .script = AnsweredExcept({{8, "ERROR busy\r\n"}}),
     .sentSmsRows = 1,
     .gatewayHolds = 1,
     .handedOver = 1,
     .notSent = 2,
     .shown = "Pošiljanje je bilo prekinjeno: Strežnik je zavrnil sporočilo: »ERROR busy«. Sporočilo za Bor Lah "
              "(učenec) ni bilo poslano.\n\nStrežniku predanih sporočil: 1 od 3\nNeposlanih: 2"},
    {.name = "SecondNumberRefusedInSmallLetters",
     .script = AnsweredExcept({{9, "error: unknown network\r\n"}}),
     .sentSmsRows = 1,
     .gatewayHolds = 1,
     .handedOver = 1,
     .notSent = 2,
     .shown = "Pošiljanje je bilo prekinjeno: Strežnik je zavrnil sporočilo: »error: unknown network«. Sporočilo za "
              "Bor Lah (učenec) ni bilo poslano.\n\nStrežniku predanih sporočil: 1 od 3\nNeposlanih: 2"},
    {.name = "SecondTextRefused",
     .script = AnsweredExcept({{10, "ERROR no credit\r\n"}}),
     .refusedLines = {10},
     .sentSmsRows = 1,
     .gatewayHolds = 1,
     .handedOver = 1,
     .notSent = 2,
     .shown = "Pošiljanje je bilo prekinjeno: Strežnik je zavrnil besedilo sporočila: »ERROR no credit«. Sporočilo za "
              "Bor Lah (učenec) ni bilo poslano.\n\nStrežniku predanih sporočil: 1 od 3\nNeposlanih: 2"},
    {.name = "SecondIdRefused",
     .script = AnsweredExcept({{11, "ERROR id taken\r\n"}}),
     .sentSmsRows = 2,
     .gatewayHolds = 2,
     .handedOver = 1,
     .unconfirmed = 1,
     .notSent = 1,
     .shown = "Pošiljanje je bilo prekinjeno: strežnik je po besedilu zavrnil številko sporočila za Bor Lah (učenec), "
              "zato morda ima besedilo brez nje.\n\nStrežniku predanih sporočil: 1 od 3\nNepotrjenih: 1 – strežnik "
              "ga ni potrdil; preverite pregled poslanih sporočil, preden ga pošljete znova:\n- Bor Lah (učenec), "
              "+38630200002: zavrnjeno – strežnik je na številko sporočila odgovoril »ERROR id taken«\nNeposlanih: 1"},
    {.name = "ErrorReplyAndCloseAfterTheSecondText",
     .script = {{4, kOk}, {5, kOk}, {6, kOk}, {7, "OK 1\r\n"}, {8, kOk}, {9, kOk}, {10, "ERROR line too long\r\n"}},
     .scriptClosesOn = 10,
     .refusedLines = {10},
     .sentSmsRows = 1,
     .gatewayHolds = 1,
     .handedOver = 1,
     .notSent = 2,
     .shown = "Strežnik je zavrnil besedilo sporočila: »ERROR line too long«."},
    // Bytes without a line end answer each of the four lines: every message goes.
    {.name = "SmssendAnsweredWithoutLineEnd",
     .script = AnsweredExcept({{8, "OK"}}),
     .sentSmsRows = 3,
     .gatewayHolds = 3,
     .handedOver = 3,
     .shown = "Sporočila so bila poslana!"},
    {.name = "NumberAnsweredWithoutLineEnd",
     .script = AnsweredExcept({{9, "OK"}}),
     .sentSmsRows = 3,
     .gatewayHolds = 3,
     .handedOver = 3,
     .shown = "Sporočila so bila poslana!"},
    {.name = "TextAnsweredWithoutLineEnd",
     .script = AnsweredExcept({{10, "OK"}}),
     .sentSmsRows = 3,
     .gatewayHolds = 3,
     .handedOver = 3,
     .shown = "Sporočila so bila poslana!"},
    {.name = "IdAnsweredWithoutLineEnd",
     .script = AnsweredExcept({{11, "OK 2"}}),
     .sentSmsRows = 3,
     .gatewayHolds = 3,
     .handedOver = 3,
     .shown = "Sporočila so bila poslana!"},
    {.name = "CloseAfterTheSecondTextWithoutReply",
     .gatewayOptions = {"--silent-after", "9", "--close-after", "10"},
     .sentSmsRows = 2,
     .gatewayHolds = 2,
     .handedOver = 1,
     .unconfirmed = 1,
     .notSent = 1,
     .shown = "- Bor Lah (učenec), +38630200002: strežnik je po besedilu prekinil povezavo"},
    {.name = "CloseAfterTheSecondIdWithoutReply",
     .gatewayOptions = {"--silent-after", "10", "--close-after", "11"},
     .sentSmsRows = 2,
     .gatewayHolds = 2,
     .handedOver = 1,
     .unconfirmed = 1,
     .notSent = 1,
     .shown = "Nepotrjenih: 1"},
    {.name = "CloseAfterTheSecondAnsweredId",
     .gatewayOptions = {"--close-after", "11"},
     .sentSmsRows = 2,
     .gatewayHolds = 2,
     .handedOver = 2,
     .notSent = 1,
     .shown = "Strežniku predanih sporočil: 2 od 3"},
    {.name = "CloseAfterTheFirstSmssend",
     .gatewayOptions = {"--close-after", "4"},
     .notSent = 3,
     .shown = "Povezava s strežnikom je prekinjena."},
    {.name = "SecondNumberAnsweredByALoneLineFeed",
     .script = {{4, kOk}, {5, kOk}, {6, kOk}, {7, "OK 1\r\n"}, {8, kOk}, {9, "\n"}},
     .sentSmsRows = 1,
     .gatewayHolds = 1,
     .handedOver = 1,
     .notSent = 2,
     .shown = "Strežnik ne odgovarja."},
    {.name = "SecondTextAnswerInTwoPiecesThenClose",
     .script = {{4, kOk}, {5, kOk}, {6, kOk}, {7, "OK 1\r\n"}, {8, kOk}, {9, kOk}, {10, "OK\r"}, {10, "\n"}},
     .scriptClosesOn = 10,
     .sentSmsRows = 2,
     .gatewayHolds = 2,
     .handedOver = 1,
     .unconfirmed = 1,
     .notSent = 1,
     .shown = "Nepotrjenih: 1"},
    {.name = "SilenceAfterTheLogin",
     .gatewayOptions = {"--silent-after", "3"},
     .notSent = 3,
     .shown = "Strežnik ne odgovarja."},
    {.name = "SilenceAfterTheChallenge",
     .gatewayOptions = {"--silent-after", "2"},
     .loggedIn = false,
     .notSent = 3,
     .shown = "ni odzval"},
    {.name = "BadAreaCodeForTheSecondOfThree",
     .fault = Fault::BadAreaCodeForSecond,
     .sentSmsRows = 2,
     .gatewayHolds = 2,
     .handedOver = 2,
     .failures = 1,
     .shown = "- Bor Lah (učenec): številke »+3864д200002«"},
    {.name = "TextOverTheLimitForTheSecond",
     .fault = Fault::TextOverLimitForSecond,
     .sentSmsRows = 2,
     .gatewayHolds = 2,
     .handedOver = 2,
     .failures = 1,
     .shown = "- Bartolomej Lahovnik-Podgoršek (učenec): besedila ni mogoče poslati"},
};

// Each case is crossed with both backends, so the test's name has to carry both parts to stay
// unique.
INSTANTIATE_TEST_SUITE_P(Faults, SendingFaultsTest, ::testing::Combine(BothBackends(), ::testing::ValuesIn(kFaultCases)),
                         BackendAndCaseName());

} // namespace
