// "Pošlji znova" inside a gateway job: the gateway is asked first, and only what it
// does not hold goes again, as new rows of the log.
#include "ChildProcess.h"
#include "GatewayProcess.h"
#include "OlderSchema.h"
#include "RefusedWrite.h"
#include "RecordingNotifier.h"
#include "SchoolRows.h"
#include "ScriptedPeer.h"
#include "StoreRecord.h"
#include "TempDatabase.h"
#include "WithoutWriteAccess.h"

#include "compose/RecipientList.h"
#include "compose/SendingRun.h"
#include "data/Query.h"
#include "jobs/GatewayJob.h"
#include "reports/RecipientDirectory.h"
#include "reports/Resend.h"
#include "reports/SentMessagesQuery.h"
#include "CaseName.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <signal.h>
#include <tuple>

namespace {

constexpr GatewayTimings kPrompt{5000, 5000, 5000};
constexpr int kNeverSeen = -1;

// One logged message: its state in the log and at the gateway (or never seen there).
struct LoggedRow {
    qint64 logState;
    int gatewayState;
};

struct ResendCase {
    const char* name;
    std::vector<LoggedRow> rows;
    QStringList sentAgain; // the texts the gateway receives anew, in order
    QString summary;
    bool stopWhileSending = false; // the user stops while the first message goes again
};

using CaseTable::PrintTo;

QString TextOf(int row)
{
    return QStringLiteral("Sporočilo %1: jutri ni pouka.").arg(row + 1);
}

QString NumberOf(int row)
{
    return QStringLiteral("+3864012345%1").arg(row + 1);
}

class ResendBase : public ::testing::Test {
protected:
    explicit ResendBase(Backend backend) : db(backend) {}

    // As the window does it: the states are asked in one job; the messages that may
    // be out are asked about apart (answered mayBeOutAnswer); the rest go in a second
    // job. stopWhen is looked at every few milliseconds while the jobs run; once it
    // holds, the user presses stop.
    ResendOutcome Resend(const GatewaySettings& settings, const std::vector<ResendCandidate>& candidates,
                         const std::function<bool()>& stopWhen = {}, bool mayBeOutAnswer = false)
    {
        ResendOutcome outcome;
        RunJob(settings, stopWhen, [&](GatewayJobContext& context) { outcome = AskBeforeResend(candidates, context); });
        askedApart = outcome.AskedAll() ? outcome.MayBeOutCount() : 0;
        if (askedApart > 0) DecideMayBeOut(outcome, mayBeOutAnswer);
        if (outcome.AskedAll() && !outcome.toSendAgain.empty())
            RunJob(settings, stopWhen, [&](GatewayJobContext& context) { SendAgain(outcome, context); });
        return outcome;
    }

    void RunJob(const GatewaySettings& settings, const std::function<bool()>& stopWhen, const GatewayJob::Work& work)
    {
        GatewayJob job({settings, db.Path(), kPrompt, 200}, notifier);
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (stopWhen()) job.RequestStop();
        });
        if (stopWhen) watcher.start(5);
        job.Start(work);
        job.WaitForFinished();
        job.RethrowFailure();
    }

    // The gateway holds more messages than it held before: one is on its way, and a
    // stop now is taken after it (each reply takes the gateway 150 ms).
    static std::function<bool()> OnceTheFirstHasCome(const GatewayProcess& gateway, int heldBefore)
    {
        return [&gateway, heldBefore] { return gateway.ReceivedMessages().size() > heldBefore; };
    }

    std::vector<ResendCandidate> Candidates(const QList<qint32>& ids)
    {
        return LoadResendCandidates(db.Podatki(), RecipientDirectory::Load(db.Podatki()), ids);
    }

    QStringList TextsOfNewRows(qint64 after)
    {
        Query rows(db.Podatki());
        rows.SetSql(QStringLiteral("SELECT SMSText, State FROM SentSMS WHERE ID > :ID ORDER BY ID"));
        rows.BindInteger(QStringLiteral("ID"), after);
        rows.Open();
        QStringList texts;
        for (; !rows.AtEnd(); rows.Next()) {
            EXPECT_EQ(rows.ReadInteger(QStringLiteral("State")), 0);
            texts << rows.ReadText(QStringLiteral("SMSText"));
        }
        return texts;
    }

    TempDatabase db;
    RecordingNotifier notifier;
    int askedApart = 0; // how many the last Resend asked about apart
};

class ResendTest : public ResendBase, public ::testing::WithParamInterface<Backend> {
protected:
    ResendTest() : ResendBase(GetParam()) {}
};

// The log's rows, and a vt-gateway store that holds those the gateway has seen.
QString WriteLogAndStore(TempDatabase& db, const std::vector<LoggedRow>& rows, const QTemporaryDir& folder,
                         QList<qint32>& ids)
{
    const QString path = folder.filePath(QStringLiteral("store.txt"));
    QFile store(path);
    store.open(QIODevice::WriteOnly);
    qint64 serial = 0;
    const QDateTime sent = QDateTime::currentDateTime().addSecs(-3600);
    for (int row = 0; row < int(rows.size()); ++row) {
        const qint64 id = InsertSentMessage(
            db, {NumberOf(row), TextOf(row), rows[size_t(row)].logState, sent.addSecs(row)});
        ids.append(qint32(id));
        if (rows[size_t(row)].gatewayState != kNeverSeen)
            store.write(FormatStoreRecord({++serial, GatewayProcess::kAccount, qint32(id),
                                           rows[size_t(row)].gatewayState, sent, NumberOf(row), TextOf(row)}));
    }
    return path;
}

class ResendCaseTest : public ResendBase, public ::testing::WithParamInterface<std::tuple<Backend, ResendCase>> {
protected:
    ResendCaseTest() : ResendBase(std::get<0>(GetParam())) {}
};

TEST_P(ResendCaseTest, SendsAgainOnlyWhatTheGatewayDoesNotHold)
{
    const ResendCase& c = std::get<1>(GetParam());
    QTemporaryDir folder;
    QList<qint32> ids;
    const QString store = WriteLogAndStore(db, c.rows, folder, ids);
    const QStringList slow{"--delay-ms", "150"};
    GatewayProcess gateway(QStringList{"--store", store, "--state-delay-ms", "600000"}
                           + (c.stopWhileSending ? slow : QStringList()));
    const int heldBefore = int(gateway.ReceivedMessages().size());

    const ResendOutcome outcome = Resend(gateway.Settings(), Candidates(ids),
                                         c.stopWhileSending ? OnceTheFirstHasCome(gateway, heldBefore)
                                                            : std::function<bool()>());

    const QList<StoredMessage> received = gateway.ReceivedMessages();
    QStringList sentAgain;
    for (int i = heldBefore; i < received.size(); ++i) sentAgain << received[i].text;
    EXPECT_EQ(sentAgain, c.sentAgain);
    // Each new message is logged once, as a new row in state 0; the old rows stay.
    EXPECT_EQ(TextsOfNewRows(qint64(c.rows.size())), c.sentAgain);
    // No message the gateway held is handed over a second time.
    for (const StoredMessage& message : received) {
        if (message.state != 2 && message.serial <= heldBefore) {
            EXPECT_FALSE(sentAgain.contains(message.text)) << message.text.toStdString();
        }
    }
    const std::optional<OutcomeBox> box = ResendSummary(outcome);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, c.summary);
    EXPECT_TRUE(notifier.warnings.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResendCaseTest,
    ::testing::Combine(BothBackends(), ::testing::Values(
        ResendCase{"DeliveredIsLeftOut",
                   {{0, 1}},
                   {},
                   "Poslanih znova: 0 od 1\nIzpuščenih, ker jih strežnik že ima (dostavljena ali na poti): 1"},
        ResendCase{"StillBeingSentIsLeftOut",
                   {{0, 0}},
                   {},
                   "Poslanih znova: 0 od 1\nIzpuščenih, ker jih strežnik že ima (dostavljena ali na poti): 1"},
        // The gateway does not know them, but their text may have reached it: asked
        // apart, and "Ne" leaves them out.
        ResendCase{"UndeliveredInTheLogButNeverSeenMayBeOut",
                   {{2, kNeverSeen}},
                   {},
                   "Poslanih znova: 0 od 1\n" "Izpuščenih, ker jih strežnik morda že ima in niste želeli, da gredo še enkrat: 1"},
        ResendCase{"OpenButNeverSeenMayBeOut", {{0, kNeverSeen}}, {}, "Poslanih znova: 0 od 1\n" "Izpuščenih, ker jih strežnik morda že ima in niste želeli, da gredo še enkrat: 1"},
        ResendCase{"UndeliveredIsSentAgain", {{2, 2}}, {"Sporočilo 1: jutri ni pouka."}, "Poslanih znova: 1 od 1"},
        ResendCase{"LogSaysUndeliveredButTheGatewayDelivered",
                   {{2, 1}},
                   {},
                   "Poslanih znova: 0 od 1\nIzpuščenih, ker jih strežnik že ima (dostavljena ali na poti): 1"},
        ResendCase{"MixedInTheOrderChosen",
                   {{0, 1}, {2, kNeverSeen}, {0, 0}, {2, 2}},
                   {"Sporočilo 4: jutri ni pouka."},
                   "Poslanih znova: 1 od 4\nIzpuščenih, ker jih strežnik že ima (dostavljena ali na poti): 2\n" "Izpuščenih, ker jih strežnik morda že ima in niste želeli, da gredo še enkrat: 1"},
        ResendCase{"StopInTheMiddleOfSending",
                   {{2, 2}, {2, 2}, {2, 2}},
                   {"Sporočilo 1: jutri ni pouka."},
                   "Poslanih znova: 1 od 3\n\nPošiljanje je bilo ustavljeno.\nNeposlanih: 2",
                   true})),
    BackendAndCaseName());

// A second "Pošlji znova" of the same lines after a stop sends only what is still
// missing: the line sent again is marked and no longer offered.
TEST_P(ResendTest, SecondResendAfterAStopSendsOnlyWhatIsStillMissing)
{
    QTemporaryDir folder;
    QList<qint32> ids;
    const QString store = WriteLogAndStore(db, {{2, 2}, {2, 2}, {2, 2}}, folder, ids);
    GatewayProcess gateway({"--store", store, "--state-delay-ms", "600000", "--delay-ms", "150"});
    Resend(gateway.Settings(), Candidates(ids), OnceTheFirstHasCome(gateway, 3));
    ASSERT_EQ(gateway.ReceivedMessages().size(), 4);
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT ResentAs FROM SentSMS WHERE ID = 1")), 4);

    const ResendOutcome again = Resend(gateway.Settings(), Candidates(ids));

    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_EQ(received.size(), 6);
    EXPECT_EQ(received[4].text, QStringLiteral("Sporočilo 2: jutri ni pouka."));
    EXPECT_EQ(received[5].text, QStringLiteral("Sporočilo 3: jutri ni pouka."));
    EXPECT_EQ(ResendSummary(again)->text, QStringLiteral("Poslanih znova: 2 od 2"));
    EXPECT_TRUE(Candidates(ids).empty());
}

// A text sent twice on purpose (the weekly "Jutri ni pouka.") is no copy: when both
// failed, both go again. The same line chosen twice goes once.
TEST_P(ResendTest, SameTextSentTwiceOnPurposeGoesAgainTwice)
{
    QTemporaryDir folder;
    const QString store = folder.filePath(QStringLiteral("store.txt"));
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime sent = QDateTime::currentDateTime().addDays(-7);
    QList<qint32> ids;
    for (int week = 0; week < 2; ++week) {
        ids.append(qint32(InsertSentMessage(db, {NumberOf(0), QStringLiteral("Jutri ni pouka."), 2,
                                                 sent.addDays(week)})));
        file.write(FormatStoreRecord({week + 1, GatewayProcess::kAccount, ids.last(), 2, sent.addDays(week),
                                      NumberOf(0), QStringLiteral("Jutri ni pouka.")}));
    }
    file.close();
    ids.append(ids.first());
    GatewayProcess gateway({"--store", store, "--state-delay-ms", "600000"});

    const ResendOutcome outcome = Resend(gateway.Settings(), Candidates(ids));

    EXPECT_EQ(askedApart, 0);
    EXPECT_EQ(gateway.ReceivedMessages().size(), 4);
    EXPECT_EQ(ResendSummary(outcome)->text, QStringLiteral("Poslanih znova: 2 od 2"));
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT ResentAs FROM SentSMS WHERE ID = 1")), 3);
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT ResentAs FROM SentSMS WHERE ID = 2")), 4);
}

// Where a message comes from decides whether it may go again at once. Whatever it
// is, no message reaches the gateway twice without the user's "Da".
enum class Origin {
    ClosedBeforeTheId,      // the gateway read the text and closed before the ID line
    KilledBetweenTextAndId, // the program died while the gateway held the answer to the text
    RowFromBeforeTheMark,   // logged by a program that kept no mark; never seen by the gateway
    Undelivered,            // the gateway says state 2
    CertainlyNotOut,        // "smssend" refused and the row could not be taken out again
    SentAgainBefore,        // a line already sent again as another message
};

struct MarkCase {
    const char* name;
    Origin origin;
    bool answerDa;       // the answer to the question asked apart, if it comes
    int askedApart;      // messages the question asked apart names
    int copiesBefore;    // copies of the text the gateway holds before "Pošlji znova"
    int copiesAfter;     // and after it
    qint64 resentAs;     // the mark left on the old row (0: none)
    const char* summary; // nullptr: nothing is offered at all
};

const QString kMarkText = QStringLiteral("Jutri ni pouka.");
const QString kMarkNumber = QStringLiteral("+38630200001");

class ResendMarkTest : public ResendBase, public ::testing::WithParamInterface<std::tuple<Backend, MarkCase>> {
protected:
    ResendMarkTest() : ResendBase(std::get<0>(GetParam())) {}
    const MarkCase& Case() const { return std::get<1>(GetParam()); }

    void SetUp() override { store = folder.filePath(QStringLiteral("store.txt")); }

    // Logs the one message as its origin leaves it; the gateway's store then holds what it kept.
    void MakeTheMessage()
    {
        switch (Case().origin) {
        case Origin::ClosedBeforeTheId: {
            GatewayProcess first({"--store", store, "--close-after", "6"});
            SendOnce(first.Settings());
            break;
        }
        case Origin::KilledBetweenTextAndId: KillBetweenTextAndId(); break;
        case Origin::RowFromBeforeTheMark: LogWithTheOldSchema(); break;
        case Origin::Undelivered: {
            InsertSentMessage(db, {kMarkNumber, kMarkText, 2, QDateTime::currentDateTime()});
            QFile file(store);
            file.open(QIODevice::WriteOnly);
            file.write(FormatStoreRecord(
                {1, GatewayProcess::kAccount, 1, 2, QDateTime::currentDateTime(), kMarkNumber, kMarkText}));
            break;
        }
        case Origin::CertainlyNotOut: {
            ScriptedPeer peer;
            peer.AcceptLogin().Reply(4, "ERROR busy\r\n");
            peer.Start();
            // The delete fails as it would on a file that may no longer be written.
            RefusedWrite keepTheLog(db, QStringLiteral("SentSMS"), QStringLiteral("DELETE"), QStringLiteral("1 = 1"),
                                    QStringLiteral("attempt to write a readonly database"));
            SendOnce(peer.Settings());
            keepTheLog.Lift();
            break;
        }
        case Origin::SentAgainBefore:
            InsertSentMessage(db, {kMarkNumber, kMarkText, 2, QDateTime::currentDateTime().addSecs(-60)});
            InsertSentMessage(db, {kMarkNumber, kMarkText, 0, QDateTime::currentDateTime()});
            db.Exec(QStringLiteral("UPDATE SentSMS SET ResentAs = 2 WHERE ID = 1"));
            break;
        }
    }

    void SendOnce(const GatewaySettings& settings)
    {
        SendingPlan plan;
        plan.messages.push_back({0, RecipientKind::Student, QStringLiteral("Ana Kos"), kMarkNumber, kMarkText});
        const SendingRun run(db.Podatki(), QString(), RecipientChoice{}, QDate());
        RunJob(settings, {}, [&](GatewayJobContext& context) { run.Run(plan, context); });
    }

    // The gateway keeps the text from its line on; it does not answer it, and the
    // program is killed while it waits.
    void KillBetweenTextAndId()
    {
        const qint64 classId = InsertClass(db, "1", "a", "Ana Kos");
        StudentRow student{.name = "Ana", .surname = "Kos", .classId = classId, .sendToStudent = true};
        student.studentPhone.number = QStringLiteral("200001");
        RecipientList(db.Podatki()).AddStudents({qint32(InsertStudent(db, student))});
        GatewayProcess first({"--store", store, "--silent-after", "5"});
        const QString settings = GatewaySettings::PathIn(db.Folder());
        first.Settings().Save(settings);
        QProcess program;
        DieWithTest(program);
        program.start(QStringLiteral(SENDING_DRIVER_BIN), {db.Path(), kMarkText, settings});
        ASSERT_TRUE(program.waitForStarted(10000));
        QDeadlineTimer deadline(20000);
        while (first.ReceivedMessages().isEmpty() && !deadline.hasExpired()) QThread::msleep(5);
        ::kill(pid_t(program.processId()), SIGKILL);
        ASSERT_TRUE(program.waitForFinished(10000));
        ASSERT_EQ(first.ReceivedMessages().size(), 1);
    }

    // A file as the program made it before the mark: its SentSMS has no mark columns.
    void LogWithTheOldSchema()
    {
        for (const QString& statement : UndoingStepsAbove(4)) db.Exec(statement);
        db.Exec(QStringLiteral("ALTER TABLE SentSMS DROP COLUMN CertainlyNotOut"));
        db.Exec(QStringLiteral("ALTER TABLE SentSMS DROP COLUMN ResentAs"));
        db.Exec(QStringLiteral("PRAGMA user_version = 2"));
        db.Exec(QStringLiteral("INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) "
                               "VALUES ('+38630200001', 'Jutri ni pouka.', 0, '2026-12-01 08:00:00')"));
        // Opening it brings it up to today's schema.
        const TPodatki reopened(db.Path());
        ASSERT_TRUE(reopened.IsOpen()) << reopened.OpenError().toStdString();
    }

    int CopiesAtTheGateway(const GatewayProcess& gateway) const
    {
        int copies = 0;
        for (const StoredMessage& message : gateway.ReceivedMessages())
            if (message.text == kMarkText && message.number == kMarkNumber) ++copies;
        return copies;
    }

    QTemporaryDir folder;
    QString store;
};

TEST_P(ResendMarkTest, OnlyTheUsersDaSendsWhatMayBeOut)
{
    const MarkCase& c = Case();
    if (c.origin == Origin::RowFromBeforeTheMark && db.Kind() == Backend::Server)
        GTEST_SKIP() << "a file of an older program is a matter of the file";
    MakeTheMessage();
    if (HasFatalFailure()) return;
    GatewayProcess gateway({"--store", store, "--state-delay-ms", "600000"});
    ASSERT_EQ(CopiesAtTheGateway(gateway), c.copiesBefore);
    const QList<qint32> ids{1};
    const std::vector<ResendCandidate> candidates = Candidates(ids);
    if (!c.summary) {
        EXPECT_TRUE(candidates.empty());
        return;
    }

    const ResendOutcome outcome = Resend(gateway.Settings(), candidates, {}, c.answerDa);

    EXPECT_EQ(askedApart, c.askedApart);
    EXPECT_EQ(CopiesAtTheGateway(gateway), c.copiesAfter);
    EXPECT_EQ(ResendSummary(outcome)->text, QString::fromUtf8(c.summary));
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COALESCE(ResentAs, 0) FROM SentSMS WHERE ID = 1")), c.resentAs);
    // A line sent again is not offered again, and a refresh no longer asks about it
    // when the gateway did not know it.
    EXPECT_EQ(Candidates(ids).empty(), c.resentAs != 0);
    EXPECT_TRUE(notifier.warnings.isEmpty());
}

const char* const kDeclined =
    "Poslanih znova: 0 od 1\nIzpuščenih, ker jih strežnik morda že ima in niste želeli, da gredo še enkrat: 1";

INSTANTIATE_TEST_SUITE_P(
    Origins, ResendMarkTest,
    ::testing::Combine(BothBackends(), ::testing::Values(MarkCase{"ClosedBeforeTheIdAndNe", Origin::ClosedBeforeTheId, false, 1, 1, 1, 0, kDeclined},
                      MarkCase{"ClosedBeforeTheIdAndDa", Origin::ClosedBeforeTheId, true, 1, 1, 2, 2,
                               "Poslanih znova: 1 od 1"},
                      MarkCase{"KilledBetweenTextAndIdAndNe", Origin::KilledBetweenTextAndId, false, 1, 1, 1, 0,
                               kDeclined},
                      MarkCase{"KilledBetweenTextAndIdAndDa", Origin::KilledBetweenTextAndId, true, 1, 1, 2, 2,
                               "Poslanih znova: 1 od 1"},
                      MarkCase{"RowFromBeforeTheMarkAndNe", Origin::RowFromBeforeTheMark, false, 1, 0, 0, 0,
                               kDeclined},
                      MarkCase{"RowFromBeforeTheMarkAndDa", Origin::RowFromBeforeTheMark, true, 1, 0, 1, 2,
                               "Poslanih znova: 1 od 1"},
                      MarkCase{"UndeliveredGoesWithoutAsking", Origin::Undelivered, false, 0, 1, 2, 2,
                               "Poslanih znova: 1 od 1"},
                      MarkCase{"CertainlyNotOutGoesWithoutAsking", Origin::CertainlyNotOut, false, 0, 0, 1, 2,
                               "Poslanih znova: 1 od 1"},
                      MarkCase{"SentAgainBeforeIsNotOffered", Origin::SentAgainBefore, true, 0, 0, 0, 2, nullptr})),
    BackendAndCaseName());

// Delivered lines are not offered again at all.
TEST_P(ResendTest, DeliveredLinesAreNoCandidates)
{
    QTemporaryDir folder;
    QList<qint32> ids;
    WriteLogAndStore(db, {{1, 1}, {2, 2}, {7, 7}, {0, 0}}, folder, ids);
    const std::vector<ResendCandidate> candidates = Candidates(ids);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].id, 2);
    EXPECT_EQ(candidates[0].number, QStringLiteral("+38640123452"));
    EXPECT_EQ(candidates[0].text, QStringLiteral("Sporočilo 2: jutri ni pouka."));
    EXPECT_EQ(candidates[1].id, 4);
}

// A gateway that falls silent while it is asked: nothing is sent, and the summary says why.
TEST_P(ResendTest, GatewaySilentDuringTheStateQuestionsSendsNothing)
{
    QTemporaryDir folder;
    QList<qint32> ids;
    WriteLogAndStore(db, {{2, kNeverSeen}, {2, kNeverSeen}}, folder, ids);
    ScriptedPeer peer;
    peer.AcceptLogin().Reply(6, "BEGIN\r\n1 2\r\nEND\r\n");
    peer.Start();
    GatewayJob job({peer.Settings(), db.Path(), {300, 300, 5000}, 200}, notifier);
    ResendOutcome outcome;
    const std::vector<ResendCandidate> candidates = Candidates(ids);
    job.Start([&](GatewayJobContext& context) {
        outcome = AskBeforeResend(candidates, context);
        SendAgain(outcome, context);
    });
    job.WaitForFinished();
    job.RethrowFailure();

    EXPECT_EQ(peer.ReceivedWhenClosed(), QByteArray("login\r1001\r1475192778\rsmsstat\r1\r1\rsmsstat\r2\r2\rexit\r"));
    EXPECT_FALSE(outcome.AskedAll());
    EXPECT_FALSE(outcome.sending.has_value());
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM SentSMS")), 2);
    const std::optional<OutcomeBox> box = ResendSummary(outcome);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, QStringLiteral("Napaka"));
    EXPECT_EQ(box->text,
              QStringLiteral("Nobeno sporočilo ni bilo poslano znova, ker stanja sporočil ni bilo mogoče "
                             "preveriti pri strežniku: Strežnik ni odgovoril na poizvedbo o stanju sporočila 2."));
}

// The gateway's refusal (in any letter case) for a message it never had, or nothing
// before END, means it does not know it: one certainly not out may go again. A line
// that is not exactly this message's ID and state leaves it out.
TEST_P(ResendTest, OnlyARefusalOrNothingBeforeEndCountsAsNeverSeen)
{
    QTemporaryDir folder;
    QList<qint32> ids;
    WriteLogAndStore(db, {{2, kNeverSeen}, {2, kNeverSeen}, {2, kNeverSeen}, {2, kNeverSeen}, {2, kNeverSeen}},
                     folder, ids);
    db.Exec(QStringLiteral("UPDATE SentSMS SET CertainlyNotOut = 1"));
    ScriptedPeer peer;
    peer.AcceptLogin()
        .Reply(6, "BEGIN\r\nError unknown message 1\r\nEND\r\n")
        .Reply(9, "END\r\n")
        .Reply(12, "BEGIN\r\n3  1\r\nEND\r\n")
        .Reply(15, "BEGIN\r\n1 2\r\nEND\r\n")
        .Reply(18, "BEGIN\r\n5 2 x\r\nEND\r\n");
    peer.Start();
    GatewayJob job({peer.Settings(), db.Path(), kPrompt, 200}, notifier);
    ResendOutcome outcome;
    const std::vector<ResendCandidate> candidates = Candidates(ids);
    // The scripted peer serves the questions only: the sending login that follows finds nobody.
    job.Start([&](GatewayJobContext& context) {
        outcome = AskBeforeResend(candidates, context);
        SendAgain(outcome, context);
    });
    job.WaitForFinished();
    job.RethrowFailure();

    EXPECT_EQ(outcome.heldByGateway, 0);
    EXPECT_EQ(outcome.unclear, 3);
    EXPECT_EQ(outcome.MayBeOutCount(), 0);
    ASSERT_TRUE(outcome.sending.has_value());
    EXPECT_EQ(outcome.sending->personCount, 2);
    EXPECT_FALSE(outcome.sending->loggedIn);
}

// A file of an older program on read-only media is not upgraded: it still lists its
// lines, with no mark, and offers them as possibly out.
TEST_P(ResendTest, ReadOnlyOlderFileListsItsLinesAndCountsThemPossiblyOut)
{
    if (GetParam() == Backend::Server) GTEST_SKIP() << "a read-only file of an older program is a matter of the file";
    InsertSentMessage(db, {NumberOf(0), TextOf(0), 2, QDateTime::currentDateTime()});
    for (const QString& statement : UndoingStepsAbove(4)) db.Exec(statement);
    db.Exec(QStringLiteral("ALTER TABLE SentSMS DROP COLUMN CertainlyNotOut"));
    db.Exec(QStringLiteral("ALTER TABLE SentSMS DROP COLUMN ResentAs"));
    db.Exec(QStringLiteral("PRAGMA user_version = 3"));
    const WithoutWriteAccess readOnlyFile(db.Path());
    const WithoutWriteAccess readOnlyFolder(db.Folder());
    TPodatki reopened(db.Path());
    ASSERT_TRUE(reopened.IsOpen()) << reopened.OpenError().toStdString();
    const RecipientDirectory directory = RecipientDirectory::Load(reopened);

    const std::vector<SentMessageRow> lines = ReadSentMessages(reopened, SentMessagesSelection({}, directory), 0, 10);
    const std::vector<ResendCandidate> candidates = LoadResendCandidates(reopened, directory, {1});

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].resentAs, 0);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_FALSE(candidates[0].certainlyNotOut);
}

// A refused login for the questions: the link has warned, nothing is asked or sent,
// and no summary follows the warning.
TEST_P(ResendTest, RefusedLoginSendsNothingAndLeavesTheWarningAlone)
{
    QTemporaryDir folder;
    QList<qint32> ids;
    WriteLogAndStore(db, {{2, kNeverSeen}}, folder, ids);
    GatewayProcess gateway({"--refuse-logins", "--refusal-delay-ms", "0"});

    const ResendOutcome outcome = Resend(gateway.Settings(), Candidates(ids));

    EXPECT_FALSE(outcome.queriesLoggedIn);
    EXPECT_FALSE(outcome.sending.has_value());
    EXPECT_FALSE(ResendSummary(outcome).has_value());
    ASSERT_EQ(notifier.warnings.size(), 1);
    EXPECT_EQ(notifier.warnings[0].title, QStringLiteral("Napaka"));
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM SentSMS")), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, ResendTest, BothBackends(), BackendName());

} // namespace
