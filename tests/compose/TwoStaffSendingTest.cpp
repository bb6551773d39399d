// Two staff members on one database at once: each composes their own recipient
// list and sends it, at the same moment, to the same gateway account.
#include "Backend.h"
#include "GatewayProcess.h"
#include "RecordingNotifier.h"
#include "SchoolRows.h"
#include "TwoStaff.h"
#include "WaitUntil.h"

#include "compose/EntityLengths.h"
#include "compose/RecipientList.h"
#include "compose/SendState.h"
#include "compose/SendingRun.h"
#include "compose/SentSmsLog.h"
#include "data/Query.h"
#include "data/Transaction.h"
#include "jobs/GatewayJob.h"
#include "reports/RecipientDirectory.h"
#include "reports/Resend.h"
#include "reports/StateRefresh.h"

#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr GatewayTimings kShortWaits{300, 300, 5000};

QStringList Rows(TPodatki& podatki, const QString& statement)
{
    Query query(podatki);
    query.SetSql(statement);
    query.Open();
    QStringList rows;
    for (; !query.AtEnd(); query.Next()) {
        QStringList cells;
        for (const QString& column : query.ColumnNames()) cells << query.ReadText(column);
        rows << cells.join(u'|');
    }
    return rows;
}

class TwoStaffSendingTest : public ::testing::TestWithParam<Backend> {
protected:
    TwoStaffSendingTest() : staff(GetParam(), TempDatabase::Content::ReferenceRows) {}

    // Pupils "Učenec1 Žagar" … of class 1.a; each with a number of their own and
    // their mother's ("Mati1 Žagar"), who receives too when mothers is set.
    std::vector<qint32> AddPupils(int count, bool mothers = false)
    {
        const qint64 classId = InsertClass(staff.Database(), "1", "a", "Ana Kos");
        std::vector<qint32> ids;
        for (int i = 1; i <= count; ++i) {
            StudentRow pupil{.name = QStringLiteral("Učenec%1").arg(i), .surname = "Žagar", .classId = classId};
            pupil.studentPhone.number = QString::number(200000 + i);
            pupil.sendToStudent = true;
            pupil.mothersName = QStringLiteral("Mati%1").arg(i);
            pupil.motherPhone.number = QString::number(400000 + i);
            pupil.sendToMother = mothers;
            ids.push_back(qint32(InsertStudent(staff.Database(), pupil)));
        }
        return ids;
    }

    // A sending run of the list of whoever works on podatki, in a job of its own,
    // as the main window starts it.
    struct Sending {
        Sending(TPodatki& podatki, const GatewayProcess& gateway, GatewayNotifier& notifier)
            : run(podatki, QStringLiteral("Jutri ni pouka."), RecipientChoice{}, QDate(2004, 3, 5)), plan(run.Plan()),
              job(SetupFor(podatki, gateway), notifier)
        {
        }
        static GatewayJobSetup SetupFor(TPodatki& podatki, const GatewayProcess& gateway)
        {
            return WindowJobSetup(podatki, gateway.Settings(), kShortWaits);
        }
        void Start()
        {
            job.Start([this](GatewayJobContext& context) { outcome = run.Run(plan, context); });
        }
        void Finish()
        {
            job.WaitForFinished();
            job.RethrowFailure();
        }
        SendingRun run;
        SendingPlan plan;
        GatewayJob job;
        SendingOutcome outcome;
    };

    RefreshOutcome RefreshAtOnce(const GatewayProcess& gateway, RefreshOutcome& other)
    {
        GatewayJob anas(WindowJobSetup(staff.Ana(), gateway.Settings(), kShortWaits), notifier);
        GatewayJob bojans(WindowJobSetup(staff.Bojan(), gateway.Settings(), kShortWaits), notifier);
        RefreshOutcome outcome;
        anas.Start([&](GatewayJobContext& context) { outcome = RefreshStates(context); });
        bojans.Start([&](GatewayJobContext& context) { other = RefreshStates(context); });
        anas.WaitForFinished();
        bojans.WaitForFinished();
        anas.RethrowFailure();
        bojans.RethrowFailure();
        return outcome;
    }

    TwoStaff staff;
    RecordingNotifier notifier;
};

// Lists built in turns, the same pupil on both: each sees, renumbers, counts and
// empties only their own, and each "Pošlji!" reaches only their own pupils.
TEST_P(TwoStaffSendingTest, TwoListsBuiltAtOnceEachSendOnlyTheirOwn)
{
    const std::vector<qint32> pupils = AddPupils(5);
    RecipientList anas(staff.Ana());
    RecipientList bojans(staff.Bojan());
    anas.AddStudents({pupils[3]});
    bojans.AddStudents({pupils[2], pupils[4]});
    anas.AddStudents({pupils[0], pupils[2]});
    bojans.AddStudents({pupils[1]});
    anas.RemoveRows({1});

    EXPECT_EQ(anas.ShowRecipientList(), (QStringList{"1.a, Učenec1 Žagar", "1.a, Učenec4 Žagar"}));
    EXPECT_EQ(bojans.ShowRecipientList(),
              (QStringList{"1.a, Učenec2 Žagar", "1.a, Učenec3 Žagar", "1.a, Učenec5 Žagar"}));
    EXPECT_EQ(Rows(staff.Ana(), "SELECT Owner, ListBoxPosition FROM ListBoxFeed ORDER BY Owner, ListBoxPosition"),
              (QStringList{"ana|0", "ana|1", "bojan|0", "bojan|1", "bojan|2"}));
    EXPECT_EQ(anas.RowCount(), 2);
    EXPECT_EQ(RecipientCount(staff.Bojan(), RecipientChoice{}), 3);
    // "Učenec1Žagar" and "Učenec4Žagar" are 12 characters; the 8 of -ucenec- stand for them.
    EXPECT_EQ(MeasureEntityLengths(staff.Ana()).ucenec.largest, 5);

    GatewayProcess gateway({"--state-delay-ms", "0"});
    Sending ana(staff.Ana(), gateway, notifier);
    Sending bojan(staff.Bojan(), gateway, notifier);
    ana.Start();
    bojan.Start();
    ana.Finish();
    bojan.Finish();

    EXPECT_EQ(ana.outcome.handedOver, 2);
    EXPECT_EQ(bojan.outcome.handedOver, 3);
    EXPECT_EQ(gateway.ReceivedMessages().size(), 5);
    EXPECT_EQ(Rows(staff.Ana(),
                   "SELECT SentBy, StudentID, Kind, RecipientName, RecepientNumber FROM SentSMS "
                   "JOIN SentRecipient ON SentRecipient.SentID = SentSMS.ID ORDER BY SentBy, RecipientName"),
              (QStringList{QStringLiteral("ana|%1|1|Učenec1 Žagar|+38630200001").arg(pupils[0]),
                           QStringLiteral("ana|%1|1|Učenec4 Žagar|+38630200004").arg(pupils[3]),
                           QStringLiteral("bojan|%1|1|Učenec2 Žagar|+38630200002").arg(pupils[1]),
                           QStringLiteral("bojan|%1|1|Učenec3 Žagar|+38630200003").arg(pupils[2]),
                           QStringLiteral("bojan|%1|1|Učenec5 Žagar|+38630200005").arg(pupils[4])}));

    bojans.RemoveAll();
    EXPECT_EQ(bojans.RowCount(), 0);
    EXPECT_EQ(anas.ShowRecipientList(), (QStringList{"1.a, Učenec1 Žagar", "1.a, Učenec4 Žagar"}));
}

// Two long runs at once on one gateway account, then both refresh the states at
// once: every message has its own ID and its row, each summary counts its own run
// and every state stored is the gateway's.
TEST_P(TwoStaffSendingTest, TwoRunsAtOnceKeepEveryMessageAndItsState)
{
    const std::vector<qint32> pupils = AddPupils(30, true);
    RecipientList(staff.Ana()).AddStudents({pupils.begin(), pupils.begin() + 15});
    RecipientList(staff.Bojan()).AddStudents({pupils.begin() + 10, pupils.end()});
    // The mothers of pupils 1 to 3 are out of reach: their messages end as not sent.
    GatewayProcess gateway(
        {"--state-delay-ms", "0", "--unreachable", "+38630400001,+38630400002,+38630400003", "--delay-ms", "1"});

    Sending ana(staff.Ana(), gateway, notifier);
    Sending bojan(staff.Bojan(), gateway, notifier);
    ana.Start();
    bojan.Start();
    ana.Finish();
    bojan.Finish();

    EXPECT_EQ(ana.outcome.handedOver, 30);
    EXPECT_EQ(ana.outcome.notSent, 0);
    EXPECT_EQ(bojan.outcome.handedOver, 40);
    EXPECT_EQ(bojan.outcome.notSent, 0);
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_EQ(received.size(), 70);
    QSet<qint32> ids;
    for (const StoredMessage& message : received) {
        ASSERT_TRUE(message.id.has_value());
        ids.insert(*message.id);
        Query row(staff.Ana());
        row.SetSql("SELECT RecepientNumber, SMSText FROM SentSMS WHERE ID = :ID");
        row.BindInteger("ID", *message.id);
        row.Open();
        ASSERT_EQ(row.RowCount(), 1) << *message.id;
        EXPECT_EQ(row.ReadText("RecepientNumber"), message.number);
        EXPECT_EQ(row.ReadText("SMSText"), message.text);
    }
    EXPECT_EQ(ids.size(), 70);
    EXPECT_EQ(staff.Database().ScalarInteger("SELECT COUNT(*) FROM SentSMS"), 70);
    EXPECT_EQ(Rows(staff.Ana(), "SELECT SentBy, Kind, COUNT(*) FROM SentRecipient GROUP BY SentBy, Kind "
                                "ORDER BY SentBy, Kind"),
              (QStringList{"ana|1|15", "ana|3|15", "bojan|1|20", "bojan|3|20"}));
    // A mother's row names her child.
    EXPECT_EQ(Rows(staff.Ana(),
                   "SELECT RecipientName, ChildName FROM SentRecipient WHERE SentBy = 'bojan' AND Kind = 3 "
                   "AND RecipientName = 'Mati30 Žagar'"),
              (QStringList{"Mati30 Žagar|Učenec30 Žagar"}));

    RefreshOutcome bojans;
    const RefreshOutcome anas = RefreshAtOnce(gateway, bojans);
    EXPECT_EQ(anas.error, QString());
    EXPECT_EQ(bojans.error, QString());
    EXPECT_EQ(Rows(staff.Ana(), "SELECT State, COUNT(*) FROM SentSMS GROUP BY State ORDER BY State"),
              (QStringList{"1|67", "2|3"}));
    EXPECT_EQ(Rows(staff.Ana(), "SELECT RecepientNumber FROM SentSMS WHERE State = 2 ORDER BY RecepientNumber"),
              (QStringList{"+38630400001", "+38630400002", "+38630400003"}));
}

// A run whose first row meets the other user's write still open waits for it
// (on a file; the server takes both inserts at once) instead of stopping.
TEST_P(TwoStaffSendingTest, ARunWaitsForTheOtherUsersWrite)
{
    const std::vector<qint32> pupils = AddPupils(2);
    RecipientList(staff.Ana()).AddStudents(pupils);
    GatewayProcess gateway({"--state-delay-ms", "0"});
    Sending ana(staff.Ana(), gateway, notifier);

    auto bojansWrite = std::make_unique<Transaction>(staff.Bojan());
    RecordSentSms(staff.Bojan(), "+38630999999", "Bojanovo", QDateTime(QDate(2004, 3, 5), QTime(8, 0)));
    bool committed = false;
    QTimer::singleShot(1000, [&] {
        bojansWrite->Commit();
        committed = true;
    });
    ana.Start();
    ana.Finish();
    ASSERT_EVENTUALLY(committed);

    EXPECT_EQ(ana.outcome.stopError, QString());
    EXPECT_EQ(ana.outcome.handedOver, 2);
    EXPECT_EQ(Rows(staff.Ana(), "SELECT RecepientNumber FROM SentSMS ORDER BY ID"),
              (QStringList{"+38630999999", "+38630200001", "+38630200002"}));
}

// A write of the other user's that outlasts the wait stops the run on a file with
// the locked database named and nothing sent; the server takes both at once.
TEST_P(TwoStaffSendingTest, AWriteThatOutlastsTheWaitStopsTheRunBeforeAnythingLeaves)
{
    const std::vector<qint32> pupils = AddPupils(1);
    RecipientList(staff.Ana()).AddStudents(pupils);
    GatewayProcess gateway({"--state-delay-ms", "0"});
    Sending ana(staff.Ana(), gateway, notifier);

    Transaction bojansWrite(staff.Bojan());
    RecordSentSms(staff.Bojan(), "+38630999999", "Bojanovo", QDateTime(QDate(2004, 3, 5), QTime(8, 0)));
    ana.Start();
    ana.Finish();
    bojansWrite.Commit();

    if (GetParam() == Backend::File) {
        EXPECT_EQ(ana.outcome.handedOver, 0);
        EXPECT_EQ(ana.outcome.stopError.toStdString(),
                  "sporočila za Učenec1 Žagar (učenec) ni mogoče zapisati v bazo podatkov (Napaka v bazi podatkov: "
                  "baza je zaklenjena, ker jo uporablja drug program; poskusite znova), zato od njega ni bilo "
                  "poslano nič.");
        EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
        EXPECT_EQ(Rows(staff.Ana(), "SELECT RecepientNumber FROM SentSMS"), (QStringList{"+38630999999"}));
    } else {
        EXPECT_EQ(ana.outcome.handedOver, 1);
        EXPECT_EQ(gateway.ReceivedMessages().size(), 1);
    }
}

// "Pošlji znova" by the other user: the new row is theirs and goes to the
// recipient the old one went to, as named then.
TEST_P(TwoStaffSendingTest, AMessageSentAgainByTheOtherKeepsItsRecipient)
{
    const std::vector<qint32> pupils = AddPupils(1, true);
    RecipientList(staff.Ana()).AddStudents(pupils);
    GatewayProcess gateway({"--state-delay-ms", "0", "--unreachable", "+38630400001"});
    Sending ana(staff.Ana(), gateway, notifier);
    ana.Start();
    ana.Finish();
    ASSERT_EQ(ana.outcome.handedOver, 2);
    // Renamed since: the message goes again to her as she was named then.
    staff.Database().Exec(QStringLiteral("UPDATE Student SET MothersName = 'Vesna' WHERE ID = %1").arg(pupils[0]));

    const qint64 mothers = staff.Database().ScalarInteger(
        "SELECT ID FROM SentSMS WHERE RecepientNumber = '+38630400001'");
    const std::vector<ResendCandidate> candidates = LoadResendCandidates(
        staff.Bojan(), RecipientDirectory::Load(staff.Bojan()), {qint32(mothers)});
    ResendOutcome outcome;
    for (const bool sending : {false, true}) {
        GatewayJob job(WindowJobSetup(staff.Bojan(), gateway.Settings(), kShortWaits), notifier);
        job.Start([&](GatewayJobContext& context) {
            if (sending) SendAgain(outcome, context);
            else outcome = AskBeforeResend(candidates, context);
        });
        job.WaitForFinished();
        job.RethrowFailure();
    }

    ASSERT_TRUE(outcome.sending.has_value());
    EXPECT_EQ(outcome.sending->handedOver, 1);
    EXPECT_EQ(
        Rows(staff.Ana(), "SELECT SentBy, Kind, RecipientName, ChildName FROM SentRecipient ORDER BY SentID"),
        (QStringList{"ana|1|Učenec1 Žagar|", "ana|3|Mati1 Žagar|Učenec1 Žagar", "bojan|3|Mati1 Žagar|Učenec1 Žagar"}));
}

// Rows listed before lists had owners go to whoever starts first, once.
TEST_P(TwoStaffSendingTest, OldRowsGoToTheFirstUserOnce)
{
    const std::vector<qint32> pupils = AddPupils(3);
    for (int i = 0; i < 3; ++i)
        staff.Database().Exec(QStringLiteral("INSERT INTO ListBoxFeed (Owner, StudentID, ListBoxPosition) "
                                             "VALUES ('', %1, %2)")
                                  .arg(pupils[size_t(i)])
                                  .arg(2 - i));
    EXPECT_EQ(RecipientList(staff.Bojan()).RowCount(), 0);

    EXPECT_TRUE(RecipientList(staff.Bojan()).TakeOverUnownedRows());
    EXPECT_FALSE(RecipientList(staff.Ana()).TakeOverUnownedRows());
    EXPECT_FALSE(RecipientList(staff.Bojan()).TakeOverUnownedRows());

    EXPECT_EQ(RecipientList(staff.Bojan()).ShowRecipientList(),
              (QStringList{"1.a, Učenec3 Žagar", "1.a, Učenec2 Žagar", "1.a, Učenec1 Žagar"}));
    EXPECT_EQ(RecipientList(staff.Ana()).RowCount(), 0);
    EXPECT_EQ(Rows(staff.Ana(), "SELECT Owner, COUNT(*) FROM ListBoxFeed GROUP BY Owner"), (QStringList{"bojan|3"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoStaffSendingTest, ::testing::Values(Backend::File, Backend::Server),
                         BackendName());

} // namespace
