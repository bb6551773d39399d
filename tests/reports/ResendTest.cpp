// "Pošlji znova" inside a gateway job: the gateway is asked first, and only what it
// does not hold goes again, as new rows of the log.
#include "GatewayProcess.h"
#include "RecordingNotifier.h"
#include "SchoolRows.h"
#include "ScriptedPeer.h"
#include "StoreRecord.h"
#include "TempDatabase.h"

#include "data/Query.h"
#include "jobs/GatewayJob.h"
#include "reports/RecipientDirectory.h"
#include "reports/Resend.h"
#include "CaseName.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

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

void PrintTo(const ResendCase& c, std::ostream* os)
{
    *os << c.name;
}

QString TextOf(int row)
{
    return QStringLiteral("Sporočilo %1: jutri ni pouka.").arg(row + 1);
}

QString NumberOf(int row)
{
    return QStringLiteral("+3864012345%1").arg(row + 1);
}

class ResendTest : public ::testing::Test {
protected:
    // stopWhen is looked at every few milliseconds while the job runs; once it holds,
    // the user presses stop.
    ResendOutcome Resend(const GatewaySettings& settings, const std::vector<ResendCandidate>& candidates,
                         const std::function<bool()>& stopWhen = {})
    {
        GatewayJob job({settings, db.Path(), kPrompt, 200}, notifier);
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (stopWhen()) job.RequestStop();
        });
        if (stopWhen) watcher.start(5);
        ResendOutcome outcome;
        job.Start([&](GatewayJobContext& context) { outcome = ResendMessages(candidates, context); });
        job.WaitForFinished();
        job.RethrowFailure();
        return outcome;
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

class ResendCaseTest : public ResendTest, public ::testing::WithParamInterface<ResendCase> {};

TEST_P(ResendCaseTest, SendsAgainOnlyWhatTheGatewayDoesNotHold)
{
    const ResendCase& c = GetParam();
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
    ::testing::Values(
        ResendCase{"DeliveredIsLeftOut",
                   {{0, 1}},
                   {},
                   "Poslanih znova: 0 od 1\nIzpuščenih, ker jih strežnik že ima (dostavljena ali na poti): 1"},
        ResendCase{"StillBeingSentIsLeftOut",
                   {{0, 0}},
                   {},
                   "Poslanih znova: 0 od 1\nIzpuščenih, ker jih strežnik že ima (dostavljena ali na poti): 1"},
        ResendCase{
            "NeverSeenIsSentAgain", {{2, kNeverSeen}}, {"Sporočilo 1: jutri ni pouka."}, "Poslanih znova: 1 od 1"},
        ResendCase{"OpenButNeverSeenIsSentAgain",
                   {{0, kNeverSeen}},
                   {"Sporočilo 1: jutri ni pouka."},
                   "Poslanih znova: 1 od 1"},
        ResendCase{"UndeliveredIsSentAgain", {{2, 2}}, {"Sporočilo 1: jutri ni pouka."}, "Poslanih znova: 1 od 1"},
        ResendCase{"LogSaysUndeliveredButTheGatewayDelivered",
                   {{2, 1}},
                   {},
                   "Poslanih znova: 0 od 1\nIzpuščenih, ker jih strežnik že ima (dostavljena ali na poti): 1"},
        ResendCase{"MixedInTheOrderChosen",
                   {{0, 1}, {2, kNeverSeen}, {0, 0}, {2, 2}},
                   {"Sporočilo 2: jutri ni pouka.", "Sporočilo 4: jutri ni pouka."},
                   "Poslanih znova: 2 od 4\nIzpuščenih, ker jih strežnik že ima (dostavljena ali na poti): 2"},
        ResendCase{"StopInTheMiddleOfSending",
                   {{2, 2}, {2, 2}, {2, 2}},
                   {"Sporočilo 1: jutri ni pouka."},
                   "Poslanih znova: 1 od 3\n\nPošiljanje je bilo ustavljeno.\nNeposlanih: 2",
                   true}),
    CaseName());

// A second "Pošlji znova" of the same lines after a stop sends only what is still
// missing: the copies on their way are not sent a third time.
TEST_F(ResendTest, SecondResendAfterAStopSendsOnlyWhatIsStillMissing)
{
    QTemporaryDir folder;
    QList<qint32> ids;
    const QString store = WriteLogAndStore(db, {{2, 2}, {2, 2}, {2, 2}}, folder, ids);
    GatewayProcess gateway({"--store", store, "--state-delay-ms", "600000", "--delay-ms", "150"});
    Resend(gateway.Settings(), Candidates(ids), OnceTheFirstHasCome(gateway, 3));
    ASSERT_EQ(gateway.ReceivedMessages().size(), 4);

    const ResendOutcome again = Resend(gateway.Settings(), Candidates(ids));

    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_EQ(received.size(), 6);
    EXPECT_EQ(received[4].text, QStringLiteral("Sporočilo 2: jutri ni pouka."));
    EXPECT_EQ(received[5].text, QStringLiteral("Sporočilo 3: jutri ni pouka."));
    EXPECT_EQ(ResendSummary(again)->text,
              QStringLiteral("Poslanih znova: 2 od 3\nIzpuščenih, ker so bila že poslana znova: 1"));
}

// The same message chosen in two lines (sent twice by hand, both undelivered) goes once.
TEST_F(ResendTest, SameNumberAndTextChosenTwiceGoesOnce)
{
    QTemporaryDir folder;
    QList<qint32> ids;
    const QString store = WriteLogAndStore(db, {{2, 2}}, folder, ids);
    ids.append(qint32(InsertSentMessage(db, {NumberOf(0), TextOf(0), 2, QDateTime::currentDateTime()})));
    GatewayProcess gateway({"--store", store, "--state-delay-ms", "600000"});

    const ResendOutcome outcome = Resend(gateway.Settings(), Candidates(ids));

    EXPECT_EQ(gateway.ReceivedMessages().size(), 2);
    EXPECT_EQ(ResendSummary(outcome)->text,
              QStringLiteral("Poslanih znova: 1 od 2\nIzpuščenih, ker so bila že poslana znova: 1"));
}

// Delivered lines are not offered again at all.
TEST_F(ResendTest, DeliveredLinesAreNoCandidates)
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
TEST_F(ResendTest, GatewaySilentDuringTheStateQuestionsSendsNothing)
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
    job.Start([&](GatewayJobContext& context) { outcome = ResendMessages(candidates, context); });
    job.WaitForFinished();
    job.RethrowFailure();

    EXPECT_EQ(peer.ReceivedWhenClosed(), QByteArray("login\r1001\r1475192778\rsmsstat\r1\r1\rsmsstat\r2\r2\rexit\r"));
    EXPECT_FALSE(outcome.sending.has_value());
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM SentSMS")), 2);
    const std::optional<OutcomeBox> box = ResendSummary(outcome);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, QStringLiteral("Napaka"));
    EXPECT_EQ(box->text,
              QStringLiteral("Nobeno sporočilo ni bilo poslano znova, ker stanja sporočil ni bilo mogoče "
                             "preveriti pri strežniku: Strežnik ni odgovoril na poizvedbo o stanju sporočila 2."));
}

// The gateway's error line for a message it never had means it may go again; a
// line that is neither an error nor this message's state leaves it out.
TEST_F(ResendTest, OnlyAnErrorOrNothingBeforeEndCountsAsNeverSeen)
{
    QTemporaryDir folder;
    QList<qint32> ids;
    WriteLogAndStore(db, {{2, kNeverSeen}, {2, kNeverSeen}, {2, kNeverSeen}, {2, kNeverSeen}}, folder, ids);
    ScriptedPeer peer;
    peer.AcceptLogin()
        .Reply(6, "BEGIN\r\nERROR unknown message 1\r\nEND\r\n")
        .Reply(9, "END\r\n")
        .Reply(12, "BEGIN\r\n3  1\r\nEND\r\n")
        .Reply(15, "BEGIN\r\n1 2\r\nEND\r\n");
    peer.Start();
    GatewayJob job({peer.Settings(), db.Path(), kPrompt, 200}, notifier);
    ResendOutcome outcome;
    const std::vector<ResendCandidate> candidates = Candidates(ids);
    // The scripted peer serves the questions only: the sending login that follows finds nobody.
    job.Start([&](GatewayJobContext& context) { outcome = ResendMessages(candidates, context); });
    job.WaitForFinished();
    job.RethrowFailure();

    EXPECT_EQ(outcome.heldByGateway, 0);
    EXPECT_EQ(outcome.unclear, 2);
    ASSERT_TRUE(outcome.sending.has_value());
    EXPECT_EQ(outcome.sending->personCount, 2);
    EXPECT_FALSE(outcome.sending->loggedIn);
}

// A refused login for the questions: the link has warned, nothing is asked or sent,
// and no summary follows the warning.
TEST_F(ResendTest, RefusedLoginSendsNothingAndLeavesTheWarningAlone)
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

} // namespace
