// "Osveži" inside a gateway job: what is asked, what is stored, and how it ends.
#include "GatewayProcess.h"
#include "RecordingNotifier.h"
#include "SchoolRows.h"
#include "ScriptedPeer.h"
#include "StoreRecord.h"
#include "TempDatabase.h"
#include "WithoutWriteAccess.h"
#include "WritesHeldBack.h"

#include "jobs/GatewayJob.h"
#include "reports/StateRefresh.h"
#include "CaseName.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Runs RefreshStates inside a real GatewayJob and checks three things: the lines the gateway
// receives, the State values left in SentSMS and the RefreshOutcome handed back. A test inserts
// its messages first, then starts a GatewayProcess with a prepared store or a ScriptedPeer with
// fixed replies, then calls Refresh, which blocks until the job has ended. Only after that are the
// outcome, the progress list, the notifier's warnings and the database rows read. Scripts and
// expected lines name messages by literal ID, so they rely on a fresh database numbering its rows
// from 1 in the order of insertion.
constexpr GatewayTimings kPrompt{5000, 5000, 5000};
// For tests whose peer falls silent or closes: the first two limits drop from 5000 to 300, so the
// failure comes quickly. Not usable where a scripted reply is itself delayed by 500.
constexpr GatewayTimings kShort{300, 300, 5000};
const QByteArray kLoginForQueries = "login\r1001\r1475192778\r";

// Takes the backend through its constructor instead of reading a test parameter, because the
// derived fixtures have different parameter types: a plain Backend in one, a tuple of Backend and
// case in the others.
class StateRefreshBase : public ::testing::Test {
protected:
    explicit StateRefreshBase(Backend backend) : db(backend) {}
    // Runs one refresh to its end and returns its outcome. The callback whileRunning, if given, is
    // called again and again while the job runs, so it must bear being called more than once.
    // Progress is appended and never cleared, so a test that checks it should refresh only once.
    RefreshOutcome Refresh(const GatewaySettings& settings, GatewayTimings timings = kPrompt,
                           const std::function<void(GatewayJob&)>& whileRunning = {})
    {
        GatewayJob job({settings, db.Path(), timings, 200}, notifier);
        QObject::connect(&job, &GatewayJob::ProgressChanged, [&](int done, int total) {
            progress.append({done, total});
        });
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] { whileRunning(job); });
        // An empty std::function throws when called, so the timer is started only if there is
        // something to call.
        if (whileRunning) watcher.start(5);
        RefreshOutcome outcome;
        job.Start([&outcome](GatewayJobContext& context) { outcome = RefreshStates(context); });
        // The job's function writes to the local outcome by reference, so the outcome may be read
        // only after this wait. The watcher is a timer of this thread and needs its events handled
        // during the wait.
        job.WaitForFinished();
        // Without this, a job that failed with an exception would return a default outcome, which
        // could pass for a refresh that had nothing to ask.
        job.RethrowFailure();
        return outcome;
    }

    // Inserts a message and returns its ID. The age matters as well as the state: the refresh asks
    // about the newest message first, so minutesAgo sets the order of the queries.
    qint64 Message(qint64 state, int minutesAgo = 0)
    {
        return InsertSentMessage(db, {QStringLiteral("+38640123456"), QStringLiteral("Jutri ni pouka."), state,
                                      QDateTime::currentDateTime().addSecs(-60 * minutesAgo)});
    }

    qint64 StateOf(qint64 id)
    {
        return db.ScalarInteger(QStringLiteral("SELECT State FROM SentSMS WHERE ID = %1").arg(id));
    }

    TempDatabase db;
    RecordingNotifier notifier;
    QList<std::pair<int, int>> progress;
};

class StateRefreshTest : public StateRefreshBase, public ::testing::WithParamInterface<Backend> {
protected:
    StateRefreshTest() : StateRefreshBase(GetParam()) {}
};

// A vt-gateway that already holds messages 1 to 4 in the given states.
QString StoreWithStates(const QTemporaryDir& folder, const QList<std::pair<qint32, int>>& idsAndStates)
{
    // The file lies in the caller's temporary folder, which must outlive the gateway reading it.
    // The local QFile is closed on return, so the records are written out before the caller can
    // start the process.
    const QString path = folder.filePath(QStringLiteral("store.txt"));
    QFile store(path);
    store.open(QIODevice::WriteOnly);
    qint64 serial = 0;
    for (const auto& [id, state] : idsAndStates)
        store.write(FormatStoreRecord({++serial, GatewayProcess::kAccount, id, state, QDateTime::currentDateTime(),
                                       QStringLiteral("+38640123456"), QStringLiteral("Jutri ni pouka.")}));
    return path;
}

TEST_P(StateRefreshTest, AsksAboutEveryOpenMessageAndStoresStatesZeroOneAndTwo)
{
    const qint64 delivered = Message(0, 1);
    const qint64 undelivered = Message(0, 2);
    const qint64 backToSending = Message(2, 3);
    // The gateway's store holds 2 for this message while the database holds 1. If the refresh did
    // ask about it, the stored state would change and the check below would fail.
    const qint64 alreadySent = Message(1, 4);
    QTemporaryDir folder;
    GatewayProcess gateway(
        {"--store", StoreWithStates(folder, {{delivered, 1}, {undelivered, 2}, {backToSending, 0}, {alreadySent, 2}}),
         "--state-delay-ms", "600000"});

    const RefreshOutcome outcome = Refresh(gateway.Settings());

    EXPECT_TRUE(outcome.loggedIn);
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.asked, 3);
    EXPECT_EQ(outcome.stored, 3);
    EXPECT_EQ(StateOf(delivered), 1);
    EXPECT_EQ(StateOf(undelivered), 2);
    EXPECT_EQ(StateOf(backToSending), 0);
    // 1 is final: never asked about again.
    EXPECT_EQ(StateOf(alreadySent), 1);
    // The total is known before the first query: {0, 3} comes first, then one step for each of the
    // three open messages.
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(notifier.warnings.isEmpty());
}

// A message sent again while the gateway did not know it (still 0) is asked about no
// more; one sent again as undelivered (2) still is, and so is the new message.
TEST_P(StateRefreshTest, MessageSentAgainUnknownToTheGatewayIsNotAskedAgain)
{
    const qint64 unknownResent = Message(0, 3);
    const qint64 undeliveredResent = Message(2, 2);
    const qint64 copy = Message(0, 1);
    db.Exec(QStringLiteral("UPDATE SentSMS SET ResentAs = %1 WHERE ID IN (%2, %3)")
                .arg(copy)
                .arg(unknownResent)
                .arg(undeliveredResent));
    ScriptedPeer peer;
    peer.AcceptLogin().Reply(6, "BEGIN\r\n3 1\r\nEND\r\n").Reply(9, "BEGIN\r\n2 1\r\nEND\r\n");
    peer.Start();

    const RefreshOutcome outcome = Refresh(peer.Settings());

    EXPECT_EQ(outcome.asked, 2);
    // The copy (ID 3) is one minute old and the undelivered message (ID 2) two, so 3 is asked
    // about before 2. ID 1 does not appear.
    EXPECT_EQ(peer.ReceivedWhenClosed(), kLoginForQueries + "smsstat\r3\r3\rsmsstat\r2\r2\rexit\r");
    EXPECT_EQ(StateOf(undeliveredResent), 1);
    EXPECT_EQ(StateOf(unknownResent), 0);
}

// What the peer answers to the one open message (message 1; message 2 is sent).
struct ReplyCase {
    const char* name;
    QList<QByteArray> pieces;
    // Expected state of message 1, which starts at 0: a 0 here means that nothing was stored.
    qint64 firstState;
    // Expected state of message 2, which starts at 1 and is never asked about. It must stay 1 even
    // when the reply names ID 2.
    qint64 secondState;
    // Replies that could not be read as a state of the asked message. An unknown message is
    // counted apart, so no row sets both counts.
    int ignored;
    int unknown = 0; // the gateway said it does not know the message
};

using CaseTable::PrintTo;

class StateReplyRefreshTest : public StateRefreshBase,
                              public ::testing::WithParamInterface<std::tuple<Backend, ReplyCase>> {
protected:
    StateReplyRefreshTest() : StateRefreshBase(std::get<0>(GetParam())) {}
    const ReplyCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(StateReplyRefreshTest, StoresWhatTheReplyLineSays)
{
    const qint64 open = Message(0);
    const qint64 sent = Message(1);
    // The replies in the table name IDs 1 and 2 literally, so other IDs would make the remaining
    // checks meaningless.
    ASSERT_EQ(open, 1);
    ASSERT_EQ(sent, 2);
    ScriptedPeer peer;
    peer.AcceptLogin();
    for (const QByteArray& piece : Case().pieces) peer.Reply(6, piece, 20);
    peer.Start();

    const RefreshOutcome outcome = Refresh(peer.Settings());

    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.asked, 1);
    EXPECT_EQ(outcome.ignored, Case().ignored);
    EXPECT_EQ(outcome.unknown, Case().unknown);
    const QString expectedLine = Case().ignored == 1 ? QStringLiteral("Odgovorov, ki jih ni bilo mogoče upoštevati: 1")
                                 : Case().unknown == 1 ? QStringLiteral("Sporočil, ki jih strežnik ne pozna: 1")
                                                           : QString();
    EXPECT_EQ(IgnoredRepliesLine(outcome), expectedLine);
    EXPECT_EQ(StateOf(open), Case().firstState);
    EXPECT_EQ(StateOf(sent), Case().secondState);
    // One query and then exit, whatever the reply was: an ignored or unknown answer is not asked
    // for again.
    EXPECT_EQ(peer.ReceivedWhenClosed(), kLoginForQueries + "smsstat\r1\r1\rexit\r");
}

// Each row runs on both backends. Blanks around a state line are dropped, but between the fields
// exactly one is accepted. An error line, in capitals or small letters, and an END with nothing
// before it count as unknown, not as ignored. 4294967297 is 2^32 + 1: cut to 32 bits it would
// become 1, the asked ID, so the ID has to be compared in full.
INSTANTIATE_TEST_SUITE_P(
    Replies, StateReplyRefreshTest,
    ::testing::Combine(BothBackends(), ::testing::Values(ReplyCase{"Delivered", {"BEGIN\r\n", "1 1\r\n", "END\r\n"}, 1, 1, 0},
                      ReplyCase{"NotDelivered", {"BEGIN\r\n", "1 2\r\n", "END\r\n"}, 2, 1, 0},
                      ReplyCase{"ReplyNamingAnotherId", {"BEGIN\r\n", "2 2\r\n", "END\r\n"}, 0, 1, 1},
                      ReplyCase{"TwoBlanksBetweenTheFields", {"BEGIN\r\n", "1  2\r\n", "END\r\n"}, 0, 1, 1},
                      ReplyCase{"StateLineCutAcrossTwoArrivals", {"BEGIN\r\n1 ", "2\r\n", "END\r\n"}, 2, 1, 0},
                      ReplyCase{"EndCutAcrossTwoArrivals", {"BEGIN\r\n1 2\r\nEN", "D\r\n"}, 2, 1, 0},
                      // Only the asked ID, one blank and 0, 1 or 2 is a state line.
                      ReplyCase{"FieldAfterTheState", {"BEGIN\r\n1 2 x\r\nEND\r\n"}, 0, 1, 1},
                      ReplyCase{"IdWithALeadingZero", {"BEGIN\r\n01 2\r\nEND\r\n"}, 0, 1, 1},
                      ReplyCase{"IdWithAPlus", {"BEGIN\r\n+1 2\r\nEND\r\n"}, 0, 1, 1},
                      ReplyCase{"TabBetweenTheFields", {"BEGIN\r\n1\t2\r\nEND\r\n"}, 0, 1, 1},
                      ReplyCase{"StateWithALeadingZero", {"BEGIN\r\n1 02\r\nEND\r\n"}, 0, 1, 1},
                      ReplyCase{"BlanksAroundTheLine", {"BEGIN\r\n  1 2 \r\nEND\r\n"}, 2, 1, 0},
                      ReplyCase{"StateSeven", {"BEGIN\r\n1 7\r\nEND\r\n"}, 0, 1, 1},
                      ReplyCase{"StateMinusSeven", {"BEGIN\r\n1 -7\r\nEND\r\n"}, 0, 1, 1},
                      ReplyCase{"StateNinetyNine", {"BEGIN\r\n1 99\r\nEND\r\n"}, 0, 1, 1},
                      ReplyCase{"ErrorLine", {"BEGIN\r\nERROR unknown message 1\r\nEND\r\n"}, 0, 1, 0, 1},
                      ReplyCase{"ErrorLineInSmallLetters", {"BEGIN\r\nerror: no such id\r\nEND\r\n"}, 0, 1, 0, 1},
                      ReplyCase{"EndWithNothingBefore", {"END\r\n"}, 0, 1, 0, 1},
                      ReplyCase{"IdBeyond32Bits", {"BEGIN\r\n4294967297 2\r\nEND\r\n"}, 0, 1, 1})),
    BackendAndCaseName());

// Works on an outcome filled in by hand, with no job or gateway. Twelve ignored replies give 13
// lines: the heading, ten replies, the count of the other two (12 - 10) and a closing sentence.
TEST_P(StateRefreshTest, TheReportNamesTheFirstTenIgnoredRepliesAndCountsTheRest)
{
    RefreshOutcome outcome;
    outcome.ignored = 12;
    // Reply 0 has a tab and 84 characters, to show the blank put in place of the tab and the cut
    // marked with "…". The others are short, such as "9 7" at 08:09, the last one listed by name.
    for (int i = 0; i < 12; ++i)
        outcome.ignoredReplies.append({QDateTime(QDate(2004, 3, 5), QTime(8, i)), QStringLiteral("+3864100000%1").arg(i),
                                       i == 0 ? QStringLiteral("ERROR\tunknown ") + QString(70, u'x')
                                              : QStringLiteral("%1 7").arg(i),
                                       QStringLiteral("stanje 7 ni znano")});
    const QStringList lines = IgnoredRepliesReport(outcome).split(u'\n');
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("Odgovorov, ki jih ni bilo mogoče upoštevati: 12"));
    // A tab or a long reply is shown as one short line.
    EXPECT_EQ(lines[1], QStringLiteral("– 05.03.2004, 08:00, +38641000000: »ERROR unknown xxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                       "xxxxxxxxxxxxxxxxxx…« (stanje 7 ni znano)"));
    EXPECT_EQ(lines[10], QStringLiteral("– 05.03.2004, 08:09, +38641000009: »9 7« (stanje 7 ni znano)"));
    EXPECT_EQ(lines[11], QStringLiteral("Odgovorov, ki tu niso našteti: 2"));
    EXPECT_TRUE(lines[12].startsWith(QStringLiteral("Ta sporočila so ostala v dosedanjem stanju.")));
    // With nothing ignored the report is empty, without even a heading.
    EXPECT_EQ(IgnoredRepliesReport(RefreshOutcome()), QString());
}

// States of the messages to insert. They may only be 1, since the test ends by checking that no
// row has another state.
struct NothingToAskCase {
    const char* name;
    QList<qint64> states;
};

class NothingToAskTest : public StateRefreshBase,
                         public ::testing::WithParamInterface<std::tuple<Backend, NothingToAskCase>> {
protected:
    NothingToAskTest() : StateRefreshBase(std::get<0>(GetParam())) {}
};

// The login takes place even when no message is open, and the connection is still ended with exit.
// Having nothing to ask is a success, not an error.
TEST_P(NothingToAskTest, LogsInAsksNothingAndEndsTheConnection)
{
    for (qint64 state : std::get<1>(GetParam()).states) Message(state);
    ScriptedPeer peer;
    peer.AcceptLogin();
    peer.Start();

    const RefreshOutcome outcome = Refresh(peer.Settings());

    EXPECT_TRUE(outcome.loggedIn);
    EXPECT_EQ(outcome.asked, 0);
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_EQ(peer.ReceivedWhenClosed(), kLoginForQueries + "exit\r");
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM SentSMS WHERE State <> 1")), 0);
}

INSTANTIATE_TEST_SUITE_P(Logs, NothingToAskTest,
                         ::testing::Combine(BothBackends(),
                                            ::testing::Values(NothingToAskCase{"EmptyLog", {}},
                                                              NothingToAskCase{"OnlySentMessages", {1, 1, 1}})),
                         BackendAndCaseName());

TEST_P(StateRefreshTest, RefusedLoginAsksNothingAndChangesNothing)
{
    const qint64 open = Message(0);
    GatewayProcess gateway({"--refuse-logins"});

    const RefreshOutcome outcome = Refresh(gateway.Settings());

    EXPECT_FALSE(outcome.loggedIn);
    EXPECT_EQ(outcome.asked, 0);
    ASSERT_EQ(notifier.warnings.size(), 1);
    EXPECT_EQ(notifier.warnings[0].title, QStringLiteral("Napaka"));
    EXPECT_EQ(StateOf(open), 0);
    // Not even the opening {0, 1} is reported, since progress starts only after a successful
    // login.
    EXPECT_TRUE(progress.isEmpty());
}

// The first message is answered, the second never: its state stays, the first one's is kept.
TEST_P(StateRefreshTest, SilentGatewayEndsTheRefreshWithAnErrorAndKeepsWhatWasStored)
{
    const qint64 first = Message(0, 1);
    const qint64 second = Message(0, 2);
    ScriptedPeer peer;
    peer.AcceptLogin().Reply(6, "BEGIN\r\n1 1\r\nEND\r\n");
    peer.Start();

    const RefreshOutcome outcome = Refresh(peer.Settings(), kShort);

    // Two queries were sent but only one was answered: asked does not count the message whose
    // reply never came.
    EXPECT_EQ(outcome.asked, 1);
    EXPECT_EQ(outcome.error, QStringLiteral("Strežnik ni odgovoril na poizvedbo o stanju sporočila 2."));
    EXPECT_EQ(StateOf(first), 1);
    EXPECT_EQ(StateOf(second), 0);
    // The refresh still says exit after giving up on the reply.
    EXPECT_TRUE(peer.ReceivedWhenClosed().endsWith("smsstat\r2\r2\rexit\r"));
}

// The peer sends "1 " without a state and closes. The half line must not be stored, and the error
// is the lost connection, not the missing answer that a silent gateway gives.
TEST_P(StateRefreshTest, GatewayClosingMidReplyEndsTheRefreshWithTheConnectionError)
{
    const qint64 open = Message(0);
    ScriptedPeer peer;
    peer.AcceptLogin().Reply(6, "BEGIN\r\n1 ").CloseOn(6);
    peer.Start();

    const RefreshOutcome outcome = Refresh(peer.Settings(), kShort);

    EXPECT_EQ(outcome.error, QStringLiteral("Povezava s strežnikom je prekinjena."));
    EXPECT_EQ(StateOf(open), 0);
}

// The stop comes while the second message is in hand: the third is not asked about.
TEST_P(StateRefreshTest, StopRequestEndsTheRefreshBetweenTwoMessages)
{
    const qint64 first = Message(0, 1);
    const qint64 second = Message(0, 2);
    const qint64 third = Message(0, 3);
    ScriptedPeer peer;
    peer.AcceptLogin()
        .Reply(6, "BEGIN\r\n1 1\r\nEND\r\n")
        .Reply(9, "BEGIN\r\n2 2\r\nEND\r\n", 500)
        .Reply(12, "BEGIN\r\n3 1\r\nEND\r\n");
    peer.Start();

    // The stop comes while the gateway takes its time over the second message.
    const RefreshOutcome outcome = Refresh(peer.Settings(), kPrompt, [&peer](GatewayJob& job) {
        if (peer.ReceivedSoFar().endsWith("smsstat\r2\r2\r")) job.RequestStop();
    });

    EXPECT_TRUE(outcome.stoppedByUser);
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_EQ(outcome.asked, 2);
    EXPECT_EQ(StateOf(first), 1);
    // The stop does not drop the query in hand: its reply is awaited, stored and counted, and only
    // then does the refresh end.
    EXPECT_EQ(StateOf(second), 2);
    EXPECT_EQ(StateOf(third), 0);
    EXPECT_TRUE(peer.ReceivedWhenClosed().endsWith("smsstat\r2\r2\rexit\r"));
}

// Another program holds the write lock: the state cannot be stored, and the user is told.
TEST_P(StateRefreshTest, StateThatCannotBeStoredEndsTheRefreshWithTheReason)
{
    const qint64 first = Message(0, 1);
    const qint64 second = Message(0, 2);
    ScriptedPeer peer;
    // The second reply is scripted although it should not be needed: a refresh that wrongly went
    // on would get its answer and show up in the received lines.
    peer.AcceptLogin().Reply(6, "BEGIN\r\n1 1\r\nEND\r\n").Reply(9, "BEGIN\r\n2 1\r\nEND\r\n");
    peer.Start();
    // Taken only after the messages are inserted, since those inserts write to the same table.
    const std::unique_ptr<FileWorld> held = HoldWritesBack(db, "SentSMS");

    const RefreshOutcome outcome = Refresh(peer.Settings());
    held->Release();

    EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("Stanja sporočila 1 ni bilo mogoče shraniti: ")))
        << outcome.error.toStdString();
    EXPECT_EQ(outcome.stored, 0);
    EXPECT_EQ(StateOf(first), 0);
    EXPECT_EQ(StateOf(second), 0);
    // The gateway is not asked on for states that could not be kept.
    EXPECT_EQ(peer.ReceivedWhenClosed(), kLoginForQueries + "smsstat\r1\r1\rexit\r");
}

TEST_P(StateRefreshTest, ReadOnlyDatabaseEndsTheRefreshWithTheReason)
{
    // Skipped before anything is inserted or started, as write access is taken away from the file
    // at db.Path().
    if (GetParam() == Backend::Server) GTEST_SKIP() << "a read-only file is a matter of the file";
    const qint64 open = Message(0);
    ScriptedPeer peer;
    peer.AcceptLogin().Reply(6, "BEGIN\r\n1 1\r\nEND\r\n");
    peer.Start();
    // Must come after the insert above, which needs write access itself.
    WithoutWriteAccess readOnly(db.Path());

    const RefreshOutcome outcome = Refresh(peer.Settings());
    readOnly.Restore();

    EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("Stanja sporočila 1 ni bilo mogoče shraniti: ")))
        << outcome.error.toStdString();
    EXPECT_EQ(StateOf(open), 0);
}

// Runs the StateRefreshTest cases once for each backend. The two table-driven fixtures have their
// own instantiations next to their tests, because their parameters are tuples.
INSTANTIATE_TEST_SUITE_P(Backends, StateRefreshTest, BothBackends(), BackendName());

} // namespace
