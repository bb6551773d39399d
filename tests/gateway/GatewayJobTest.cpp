// A gateway job runs its work on a thread of its own, with a connection of its own to
// the file or the server, and talks to the window thread only through queued
// signals and the warnings it waits on.
#include "PostgresCluster.h"
#include "RecordingNotifier.h"
#include "ScriptedPeer.h"
#include "TempDatabase.h"
#include "WaitUntil.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "gateway/GatewayError.h"
#include "jobs/GatewayJob.h"
#include "gateway/GatewayLink.h"

#include <QEvent>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

namespace {

// Kept short so that tests with a dead or silent gateway end soon. A test that needs another wait
// changes its own copy of the setup, as the silent gateway test does with replyWaitMs.
constexpr GatewayTimings kShort{300, 300, 5000};

// Remembers on which thread each warning was shown.
class ThreadRecordingNotifier : public RecordingNotifier {
public:
    void ShowWarning(const QString& title, const QString& text) override
    {
        // The thread is noted in the same call that records the warning, so threads[0] belongs to
        // warnings[0].
        threads.append(QThread::currentThread());
        RecordingNotifier::ShowWarning(title, text);
    }
    QList<QThread*> threads;
};

// A port on which nothing listens any more.
quint16 ClosedPort()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port. Its number has to be read before close(), because a
    // server that no longer listens reports port 0.
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Each test makes its job as a local, so the job is gone before the database and the notifier it
// works with.
class GatewayJobTest : public ::testing::TestWithParam<Backend> {
protected:
    // Hands over the path and not the open connection, which leaves the job to open one of its
    // own. The setup is returned by value, so a test can change it before making the job.
    GatewayJobSetup JobSetup(const GatewaySettings& settings) { return {settings, db.Path(), kShort, 200}; }

    TempDatabase db{GetParam()};
    ThreadRecordingNotifier notifier;
};

TEST_P(GatewayJobTest, WorkRunsOffTheWindowThreadWithItsOwnConnectionAndReportsInOrder)
{
    ScriptedPeer peer;
    peer.AcceptLogin();
    peer.Start();
    GatewayJob job(JobSetup(peer.Settings()), notifier);
    QList<std::pair<int, int>> progress;
    QList<QThread*> progressThreads;
    int finishedCount = 0;
    // Connected without a receiver object, the lambda runs on whichever thread emits the signal.
    // The threads collected here therefore show where the job emits its progress.
    QObject::connect(&job, &GatewayJob::ProgressChanged, [&](int done, int total) {
        progress.append({done, total});
        progressThreads.append(QThread::currentThread());
    });
    QObject::connect(&job, &GatewayJob::Finished, [&] { ++finishedCount; });

    // The work writes these locals from its own thread without a lock, so they may be read only
    // after WaitForFinished has returned.
    QThread* workThread = nullptr;
    const void* workConnection = nullptr;
    qint64 countries = 0;
    bool loggedIn = false;
    job.Start([&](GatewayJobContext& context) {
        workThread = QThread::currentThread();
        // Kept as a bare address because it is only compared later, never followed: the job's
        // connection may be gone by then.
        workConnection = &context.Database().Backend();
        Query query(context.Database());
        query.SetSql("SELECT COUNT(*) AS N FROM Country");
        query.Open();
        countries = query.ReadInteger("N");
        loggedIn = context.Link().OpenAndLogin(LoginPurpose::ForSending);
        for (int done = 1; done <= 3; ++done) context.ReportProgress(done, 3);
    });
    // The window thread has handled no events since Start, so the job still counts as running even
    // if the work is already over.
    EXPECT_TRUE(job.IsRunning());
    // Nothing else in this test handles events, so the queued progress and the finish reach the
    // lambdas above during this call.
    job.WaitForFinished();

    EXPECT_FALSE(job.IsRunning());
    EXPECT_NO_THROW(job.RethrowFailure());
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_NE(workConnection, &db.Podatki().Backend());
    EXPECT_EQ(countries, db.ScalarInteger("SELECT COUNT(*) FROM Country"));
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    for (QThread* thread : progressThreads) EXPECT_EQ(thread, QThread::currentThread());
    EXPECT_EQ(finishedCount, 1);
    // The link ended its connection before the job finished.
    EXPECT_TRUE(peer.ReceivedWhenClosed().endsWith("exit\r"));
}

TEST_P(GatewayJobTest, LinkWarningIsShownOnTheWindowThreadBeforeTheWorkGoesOn)
{
    GatewaySettings settings = ScriptedPeer().Settings();
    settings.gatewayPort = ClosedPort();
    GatewayJob job(JobSetup(settings), notifier);
    // Stays -1 if the login succeeds or the work never runs. 0 would mean the work went on before
    // the warning was recorded, 1 that it waited for it.
    qsizetype warningsSeenByWork = -1;
    job.Start([&](GatewayJobContext& context) {
        if (!context.Link().OpenAndLogin(LoginPurpose::ForSending)) warningsSeenByWork = notifier.warnings.size();
    });
    job.WaitForFinished();

    ASSERT_EQ(notifier.warnings.size(), 1);
    EXPECT_TRUE(notifier.warnings[0].text.startsWith("Napaka v povezavi s strežnikom!\n"))
        << notifier.warnings[0].text.toStdString();
    EXPECT_EQ(notifier.threads[0], QThread::currentThread());
    EXPECT_EQ(warningsSeenByWork, 1);
}

TEST_P(GatewayJobTest, StopRequestFromTheWindowThreadReachesTheWork)
{
    GatewayJob job(JobSetup(ScriptedPeer().Settings()), notifier);
    // The first progress report is answered with a stop request, so the flag makes a full round
    // trip: work to window thread and back.
    QObject::connect(&job, &GatewayJob::ProgressChanged, &job, &GatewayJob::RequestStop);
    int rounds = 0;
    job.Start([&](GatewayJobContext& context) {
        // The bound ends the loop if the stop never arrives: 1000 rounds of 5 ms take at least 5
        // seconds, and then rounds is 1000 and the check below fails.
        while (!context.StopRequested() && rounds < 1000) {
            context.ReportProgress(++rounds, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    job.WaitForFinished();
    EXPECT_GE(rounds, 1);
    EXPECT_LT(rounds, 1000);
}

TEST_P(GatewayJobTest, ErrorThatEndsTheWorkIsThrownAgainOnTheWindowThread)
{
    GatewayJob job(JobSetup(ScriptedPeer().Settings()), notifier);
    job.Start([](GatewayJobContext&) { throw GatewayError("Povezava s strežnikom je prekinjena."); });
    job.WaitForFinished();
    try {
        // WaitForFinished stands outside the try block because it must not throw. The error is
        // kept with its type until it is asked for here.
        job.RethrowFailure();
        FAIL() << "no error";
    } catch (const GatewayError& error) {
        EXPECT_EQ(error.Message(), "Povezava s strežnikom je prekinjena.");
    }

    // The next work starts clean.
    job.Start([](GatewayJobContext&) {});
    job.WaitForFinished();
    EXPECT_NO_THROW(job.RethrowFailure());
}

TEST_P(GatewayJobTest, DatabaseTheJobCannotOpenFailsTheWorkWithTheReason)
{
    GatewayJobSetup setup = JobSetup(ScriptedPeer().Settings());
    const QString missingFile = db.Folder() + "/manjka.mdb";
    // A file that was never created, or a database name the running server does not know.
    setup.databasePath =
        GetParam() == Backend::File ? missingFile : PostgresCluster::Shared().Location("vt_manjka");
    GatewayJob job(setup, notifier);
    job.Start([](GatewayJobContext& context) {
        Query query(context.Database());
        query.SetSql("SELECT * FROM SentSMS");
        query.Open();
    });
    job.WaitForFinished();
    try {
        job.RethrowFailure();
        FAIL() << "no error";
    } catch (const DatabaseError& error) {
        if (GetParam() == Backend::File) {
            EXPECT_EQ(error.Message(), "Datoteke baze podatkov »" + missingFile + "« ni.");
        } else {
            // Only the lead and the end are compared, since the server's own words between them
            // can vary.
            const QString lead = QStringLiteral("Na strežniku »localhost:%1« ni baze ali uporabnika, ki ju navaja naslov: ")
                                     .arg(PostgresCluster::Shared().Port());
            EXPECT_TRUE(error.Message().startsWith(lead)) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().endsWith("database \"vt_manjka\" does not exist")) << error.Message().toStdString();
        }
    }
}

TEST_P(GatewayJobTest, WindowThreadKeepsHandlingTimersWhileTheLinkWaitsOnASilentGateway)
{
    ScriptedPeer peer;
    peer.AcceptLogin();
    peer.Start();
    GatewayJobSetup setup = JobSetup(peer.Settings());
    setup.timings.replyWaitMs = 1000;
    GatewayJob job(setup, notifier);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // The timer lives on the window thread and ticks only while that thread handles events. One
    // second at 10 ms allows about 100 ticks, so asking for 10 leaves room for a slow machine.
    timer.start(10);
    job.Start([](GatewayJobContext& context) {
        context.Link().OpenAndLogin(LoginPurpose::ForSending);
        context.Link().SendLine("smssend");
        context.Link().ReadReply(1000);
    });
    job.WaitForFinished();
    // A second of silence; a blocked window thread would not have ticked at all.
    EXPECT_GE(ticks, 10);
}

// Keeps the calls the worker posts to the job from running, as a window thread that
// never gets to them would, and tells when the first has come.
class CallsHeldBack : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt delivers a queued call as a MetaCall event. Returning true drops it before the job
        // sees it, while other events pass.
        if (event->type() != QEvent::MetaCall) return false;
        arrived = true;
        return true;
    }
    bool arrived = false;
};

TEST_P(GatewayJobTest, GoingWhileTheWorkWaitsForAWarningDoesNotHang)
{
    GatewaySettings settings = ScriptedPeer().Settings();
    settings.gatewayPort = ClosedPort();
    CallsHeldBack heldBack;
    auto job = std::make_unique<GatewayJob>(JobSetup(settings), notifier);
    // Installed before Start, or the first call could slip past the filter.
    job->installEventFilter(&heldBack);
    // Atomic because, unlike the results in the other tests, it is read while the work may still
    // be running.
    std::atomic<bool> workEnded = false;
    job->Start([&](GatewayJobContext& context) {
        context.Link().OpenAndLogin(LoginPurpose::ForSending);
        workEnded = true;
    });
    // This work posts nothing before its warning, so the first call held back is the
    // warning, and the work now waits for an answer that never comes.
    ASSERT_EVENTUALLY(heldBack.arrived);
    EXPECT_FALSE(workEnded);
    // The destructor has to release the waiting work and see it end before it returns, because the
    // work still refers to locals of this test.
    job.reset();
    EXPECT_TRUE(workEnded);
    EXPECT_TRUE(notifier.warnings.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, GatewayJobTest, BothBackends(), BackendName());

} // namespace
