// The sending run end to end through a gateway job against vt-gateway.
#include "GatewayProcess.h"
#include "NumberPlanCases.h"
#include "RecordingNotifier.h"
#include "RefusedWrite.h"
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "compose/RecipientList.h"
#include "compose/SendingPreview.h"
#include "compose/SendingRun.h"
#include "data/Query.h"
#include "jobs/GatewayJob.h"
#include "CaseName.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A prompt gateway answers at once; the short waits only show when one is silent.
constexpr GatewayTimings kShortWaits{300, 300, 5000};

// One row of SentSMS; its ID is also what the gateway is given with the message.
struct LoggedMessage {
    qint32 id;
    QString number;
    QString text;
    qint32 state;
    QDateTime whenSent;
};

// The database is a parameter because one test reads a copy of the file as well as the original.
std::vector<LoggedMessage> SentSms(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql("SELECT * FROM SentSMS ORDER BY ID");
    query.Open();
    std::vector<LoggedMessage> rows;
    for (; !query.AtEnd(); query.Next())
        rows.push_back({query.ReadInteger("ID"), query.ReadText("RecepientNumber"), query.ReadText("SMSText"),
                        query.ReadInteger("State"), query.ReadDateTime("WhenSent")});
    return rows;
}

// Five listed students; in default mode their flags give nine messages:
// students 1, 3 and 5, every father but the fourth's, mothers 2 and 5.
class SendingRunBase : public ::testing::Test {
protected:
    explicit SendingRunBase(Backend backend) : db(backend) {}
    void SetUp() override
    {
        const qint64 classId = InsertClass(db, "1", "a", "Ana Kos");
        RecipientList list(db.Podatki());
        for (int i = 1; i <= 5; ++i) {
            StudentRow student{.name = QStringLiteral("Učenec%1").arg(i), .surname = "Žagar", .classId = classId};
            student.studentPhone.number = QString::number(200000 + i);
            student.fatherPhone.number = QString::number(300000 + i);
            student.motherPhone.number = QString::number(400000 + i);
            student.sendToStudent = i % 2 == 1;
            student.sendToFather = i != 4;
            student.sendToMother = i == 2 || i == 5;
            list.AddStudents({qint32(InsertStudent(db, student))});
        }
    }

    SendingRun Run(const RecipientChoice& choice = {})
    {
        // The fixed day shows up in the texts through "-danes-".
        return SendingRun(db.Podatki(), kText, choice, QDate(2004, 3, 5));
    }

    // stopAt: the progress at which the window thread asks the job to stop.
    SendingOutcome Send(GatewayProcess& gateway, const RecipientChoice& choice = {}, int stopAt = -1)
    {
        GatewayJob job({gateway.Settings(), db.Path(), kShortWaits, 200}, notifier);
        // The connection is made before Start so that the first report, zero of nine, is not
        // missed.
        QObject::connect(&job, &GatewayJob::ProgressChanged, [&](int done, int total) {
            progress.push_back({done, total});
            // The default of -1 is no possible progress, so the job is then never asked to stop.
            if (done == stopAt) job.RequestStop();
        });
        const SendingRun run = Run(choice);
        const SendingPlan plan = run.Plan();
        SendingOutcome outcome;
        // The work uses run, plan and outcome by reference, and these locals are destroyed before
        // the job is. Waiting for the end before returning is therefore necessary.
        job.Start([&](GatewayJobContext& context) { outcome = run.Run(plan, context); });
        job.WaitForFinished();
        job.RethrowFailure();
        return outcome;
    }

    // The line break and the letters "š" and "ž" in the names make the test of the finished texts
    // cover their conversion too.
    const QString kText = "Spoštovani -prejemnik-,\n-ucenec- -danes- ni bil pri pouku.";
    TempDatabase db;
    RecordingNotifier notifier;
    // Every progress report in the order it came, as pairs of done and total.
    std::vector<std::pair<int, int>> progress;
};

class SendingRunTest : public SendingRunBase, public ::testing::WithParamInterface<Backend> {
protected:
    SendingRunTest() : SendingRunBase(GetParam()) {}
};

TEST_P(SendingRunTest, EveryMessageIsLoggedAndHandedOverWithItsId)
{
    GatewayProcess gateway;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const SendingOutcome outcome = Send(gateway);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    EXPECT_TRUE(outcome.AllHandedOver());
    EXPECT_EQ(outcome.handedOver, 9);
    EXPECT_EQ(OutcomeMessage(outcome)->title, "Sprejeto");
    const std::vector<LoggedMessage> logged = SentSms(db.Podatki());
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_EQ(logged.size(), 9u);
    ASSERT_EQ(received.size(), 9);
    const QStringList numbers = {"+38630200001", "+38630200003", "+38630200005", "+38630300001", "+38630300002",
                                 "+38630300003", "+38630300005", "+38630400002", "+38630400005"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(logged[i].number, numbers[i]);
        EXPECT_EQ(logged[i].state, 0);
        EXPECT_TRUE(logged[i].whenSent >= before && logged[i].whenSent <= after);
        EXPECT_EQ(received[i].number, logged[i].number);
        EXPECT_EQ(received[i].text, logged[i].text);
        EXPECT_EQ(received[i].id, std::optional<qint32>(logged[i].id));
    }
    EXPECT_EQ(logged[0].text, "Spostovani Ucenec1 Zagar,Ucenec1 Zagar danes, 05.03.2004, ni bil pri pouku.");
    EXPECT_EQ(logged[3].text, "Spostovani gospod Janez Zagar,Ucenec1 Zagar danes, 05.03.2004, ni bil pri pouku.");
    EXPECT_EQ(progress.front(), std::make_pair(0, 9));
    EXPECT_EQ(progress.back(), std::make_pair(9, 9));
    EXPECT_TRUE(notifier.warnings.isEmpty());
}

// A school's backup: vt.mdb copied alone, the program still running.
TEST_P(SendingRunTest, CopyOfTheFileAloneRightAfterASendHoldsEveryMessage)
{
    if (GetParam() == Backend::Server) GTEST_SKIP() << "a copy of the file alone is a matter of the file";
    GatewayProcess gateway;
    ASSERT_TRUE(Send(gateway).AllHandedOver());
    const QString backup = db.Folder() + "/kopija.mdb";
    ASSERT_TRUE(QFile::copy(db.Path(), backup));
    const std::vector<LoggedMessage> logged = SentSms(db.Podatki());
    TPodatki copy(backup);
    const std::vector<LoggedMessage> copied = SentSms(copy);
    ASSERT_EQ(copied.size(), 9u);
    for (size_t i = 0; i < copied.size(); ++i) {
        EXPECT_EQ(copied[i].id, logged[i].id);
        EXPECT_EQ(copied[i].text, logged[i].text);
    }
}

TEST_P(SendingRunTest, ExplicitModeSendsToTheTickedKindWhateverTheFlags)
{
    GatewayProcess gateway;
    const SendingOutcome outcome = Send(gateway, {.defaultMode = false, .mother = true});
    EXPECT_EQ(outcome.handedOver, 5);
    QStringList numbers;
    for (const StoredMessage& message : gateway.ReceivedMessages()) numbers << message.number;
    EXPECT_EQ(numbers, QStringList({"+38630400001", "+38630400002", "+38630400003", "+38630400004", "+38630400005"}));
}

// A run that would make no message is never started (the window says who gets
// nothing and why); its plan holds the reasons.
TEST_P(SendingRunTest, NobodyQualifyingMakesNoMessageAndEachPersonHasAReason)
{
    db.Exec("UPDATE Student SET PhoneNum = '12345', FathersPhoneNum = '01234', MothersCountryCode = 5");
    const SendingPlan plan = Run().Plan();
    EXPECT_EQ(plan.MessageCount(), 0);
    EXPECT_EQ(plan.SkipCount(SkipReason::WrongNumberForm), 7);
    EXPECT_EQ(plan.SkipCount(SkipReason::NoNumber), 2);
    EXPECT_EQ(plan.SkipCount(SkipReason::SendFlagOff), 6);
    EXPECT_EQ(plan.skipped.size(), 15u);
}

// What the preview lists is what goes out: the same texts and numbers, line by
// line, in the same order, as the simulator stored them.
TEST_P(SendingRunTest, PreviewListsExactlyWhatTheGatewayReceives)
{
    db.Exec("UPDATE Student SET PhoneNum = '12345' WHERE Name = 'Učenec3'");
    db.Exec("UPDATE Student SET MothersCountryCode = 5 WHERE Name = 'Učenec5'");
    GatewayProcess gateway;
    const SendingPreview preview(Run().Plan());
    ASSERT_TRUE(Send(gateway).AllHandedOver());

    const QList<QStringList> rows = preview.CsvRows();
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_EQ(received.size(), 7);
    EXPECT_EQ(rows.at(0), QStringList({"Prejemnik", "Vrsta", "Številka", "Besedilo", "SMS-ov"}));
    for (int i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(i);
        // The file writes "00386 30200001" for "+38630200001", so a spreadsheet keeps it as text.
        QString written = rows.at(i + 1).at(2);
        if (written.startsWith(QStringLiteral("00"))) written = u'+' + written.mid(2).remove(u' ');
        EXPECT_EQ(written, received[i].number);
        EXPECT_EQ(rows.at(i + 1).at(3), received[i].text);
    }
    EXPECT_EQ(rows.at(1), QStringList({"Učenec1 Žagar", "učenec", "00386 30200001",
                                       "Spostovani Ucenec1 Zagar,Ucenec1 Zagar danes, 05.03.2004, ni bil pri pouku.",
                                       "1"}));
    EXPECT_EQ(rows.at(8), QStringList({}));
    EXPECT_EQ(rows.at(9), QStringList({"Brez sporočila", "Vrsta", "Razlog"}));
    EXPECT_EQ(rows.at(10), QStringList({"Učenec3 Žagar", "učenec", "napačna oblika številke"}));
    EXPECT_EQ(rows.at(11), QStringList({"Marija Žagar", "mati", "ni številke"}));
}

TEST_P(SendingRunTest, RefusedLoginRecordsNothing)
{
    GatewayProcess gateway({"--refuse-logins"});
    const SendingOutcome outcome = Send(gateway);
    EXPECT_FALSE(outcome.loggedIn);
    EXPECT_FALSE(OutcomeMessage(outcome));
    EXPECT_EQ(notifier.warnings.size(), 1);
    EXPECT_TRUE(SentSms(db.Podatki()).empty());
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
}

// action|amount|detail of every line of the record of processing, oldest first.
QString RunLines(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql("SELECT Action, Amount, Detail FROM ProcessingRecord ORDER BY ID");
    query.Open();
    QStringList lines;
    for (; !query.AtEnd(); query.Next())
        lines << query.ReadText("Action") + u'|' + query.ReadText("Amount") + u'|' + query.ReadText("Detail");
    return lines.join(u'\n');
}

// A line when the run starts, committed before the first message, and one when it
// ends; a run that never logged in processed nothing and writes none.
TEST_P(SendingRunTest, TheRunIsRecordedWhenItStartsAndWhenItEnds)
{
    {
        GatewayProcess refusing({"--refuse-logins"});
        Send(refusing);
        EXPECT_EQ(RunLines(db.Podatki()).toStdString(), "");
    }
    GatewayProcess gateway({"--delay-ms", "50"});
    const SendingOutcome outcome = Send(gateway, {}, 3);
    ASSERT_TRUE(outcome.stoppedByUser);
    EXPECT_EQ(RunLines(db.Podatki()),
              QStringLiteral("1|9|razredi 1\n2|%1|predanih %1, nepotrjenih 0, neposlanih %2, ustavljeno")
                  .arg(outcome.handedOver)
                  .arg(9 - outcome.handedOver));
}

TEST_P(SendingRunTest, UnreachableGatewayRecordsNothing)
{
    GatewayProcess gateway;
    gateway.Stop();
    const SendingOutcome outcome = Send(gateway);
    EXPECT_FALSE(outcome.loggedIn);
    ASSERT_EQ(notifier.warnings.size(), 1);
    EXPECT_TRUE(notifier.warnings[0].text.startsWith("Napaka v povezavi s strežnikom!\n"))
        << notifier.warnings[0].text.toStdString();
    EXPECT_TRUE(SentSms(db.Podatki()).empty());
}

// The login takes three lines, each message four: the gateway closes after the
// number of the third message.
TEST_P(SendingRunTest, BrokenConnectionStopsTheRunAndSaysSo)
{
    GatewayProcess gateway({"--close-after", QString::number(3 + 4 * 2 + 2)});
    const SendingOutcome outcome = Send(gateway);
    EXPECT_EQ(outcome.handedOver, 2);
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_FALSE(outcome.stopError.isEmpty());
    const std::optional<OutcomeBox> box = OutcomeMessage(outcome);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Napaka");
    EXPECT_TRUE(box->text.contains("Strežniku predanih sporočil: 2 od 9")) << box->text.toStdString();
    // The close after the third number may be seen before its text leaves, or after.
    EXPECT_EQ(outcome.notSent + int(outcome.unconfirmed.size()), 7);
    EXPECT_TRUE(box->text.contains(QStringLiteral("Neposlanih: %1").arg(outcome.notSent)));

    // Only messages the gateway may hold are logged.
    const std::vector<LoggedMessage> logged = SentSms(db.Podatki());
    ASSERT_EQ(logged.size(), 2u + outcome.unconfirmed.size());
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_GE(received.size(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(received[i].id, std::optional<qint32>(logged[i].id));
}

// The stop is asked for on the window thread when the third message is confirmed;
// a gateway slow enough that the fourth is then still in hand.
TEST_P(SendingRunTest, StopEndsTheRunAfterTheMessageInHandWithItsIdLine)
{
    GatewayProcess gateway({"--delay-ms", "50"});
    const SendingOutcome outcome = Send(gateway, {}, 3);
    EXPECT_TRUE(outcome.stoppedByUser);
    EXPECT_GE(outcome.handedOver, 3);
    EXPECT_LE(outcome.handedOver, 4);
    EXPECT_EQ(outcome.notSent, 9 - outcome.handedOver);
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_TRUE(outcome.unconfirmed.empty());
    EXPECT_EQ(OutcomeMessage(outcome)->title, "Pošiljanje ustavljeno");
    const std::vector<LoggedMessage> logged = SentSms(db.Podatki());
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_EQ(logged.size(), size_t(outcome.handedOver));
    ASSERT_EQ(received.size(), outcome.handedOver);
    for (int i = 0; i < outcome.handedOver; ++i) EXPECT_EQ(received[i].id, std::optional<qint32>(logged[i].id));
}

// A record that cannot be written is found before the message's first line.
TEST_P(SendingRunTest, FailingRecordStopsTheRunBeforeThatMessageLeaves)
{
    GatewayProcess gateway;
    RefusedWrite refuse(db, "SentSMS", "INSERT", "(SELECT COUNT(*) FROM SentSMS) = 2");
    const SendingOutcome outcome = Send(gateway);
    EXPECT_EQ(outcome.handedOver, 2);
    EXPECT_TRUE(outcome.unconfirmed.empty());
    EXPECT_EQ(outcome.notSent, 7);
    EXPECT_TRUE(outcome.stopError.contains("ni bilo poslano nič")) << outcome.stopError.toStdString();
    EXPECT_EQ(SentSms(db.Podatki()).size(), 2u);
    EXPECT_EQ(gateway.ReceivedMessages().size(), 2);
}

// The gateway knows 32-bit IDs only: a log at the end of that range records nothing more.
TEST_P(SendingRunTest, LogPastTheLargestIdStopsTheRunBeforeAnythingLeaves)
{
    GatewayProcess gateway;
    db.Exec("INSERT INTO SentSMS (ID, RecepientNumber, SMSText, State) VALUES (2147483647, '+38630100000', 'x', 1)");
    const SendingOutcome outcome = Send(gateway);
    EXPECT_EQ(outcome.handedOver, 0);
    EXPECT_EQ(outcome.notSent, 9);
    EXPECT_TRUE(outcome.stopError.contains("največjo številko")) << outcome.stopError.toStdString();
    EXPECT_EQ(SentSms(db.Podatki()).size(), 1u);
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
}

// A commit that fails stops the run before anything of that message leaves: the
// gateway never holds a message that is not in the log.
TEST_P(SendingRunTest, CommitFailingStopsTheRunBeforeTheMessageLeaves)
{
    GatewayProcess gateway;
    // A deferred check fails only at the commit.
    db.Exec("CREATE TABLE Parent (ID INTEGER PRIMARY KEY)");
    db.Exec("CREATE TABLE Guard (Parent INTEGER REFERENCES Parent(ID) DEFERRABLE INITIALLY DEFERRED)");
    if (GetParam() == Backend::File) {
        db.Exec("CREATE TRIGGER FailCommit AFTER INSERT ON SentSMS WHEN (SELECT COUNT(*) FROM SentSMS) = 3 "
                "BEGIN INSERT INTO Guard (Parent) VALUES (1); END");
    } else {
        db.Exec("CREATE FUNCTION fail_commit() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                "IF (SELECT COUNT(*) FROM SentSMS) = 3 THEN INSERT INTO Guard (Parent) VALUES (1); END IF; "
                "RETURN NEW; END $body$");
        db.Exec("CREATE TRIGGER FailCommit AFTER INSERT ON SentSMS FOR EACH ROW EXECUTE FUNCTION fail_commit()");
    }
    GatewayJobSetup setup{gateway.Settings(), db.Path(), kShortWaits, 200};
    GatewayJob job(setup, notifier);
    const SendingRun run = Run();
    const SendingPlan plan = run.Plan();
    SendingOutcome outcome;
    job.Start([&](GatewayJobContext& context) {
        if (GetParam() == Backend::File) {
            Query pragma(context.Database());
            pragma.SetSql("PRAGMA foreign_keys = ON");
            pragma.Execute();
        }
        outcome = run.Run(plan, context);
    });
    job.WaitForFinished();
    job.RethrowFailure();

    EXPECT_EQ(outcome.handedOver, 2);
    EXPECT_TRUE(outcome.unconfirmed.empty());
    EXPECT_EQ(outcome.notSent, 7);
    EXPECT_TRUE(outcome.stopError.contains("od njega ni bilo poslano nič")) << outcome.stopError.toStdString();
    EXPECT_EQ(SentSms(db.Podatki()).size(), 2u);
    EXPECT_EQ(gateway.ReceivedMessages().size(), 2);
}

class NumberPlanOfTheSendingRun : public SendingRunBase, public ::testing::WithParamInterface<NumberPlanCase> {
protected:
    NumberPlanOfTheSendingRun() : SendingRunBase(Backend::File) {}
};

// A father whose number is the table's, listed and to be sent to in default mode.
TEST_P(NumberPlanOfTheSendingRun, SendsToTheNumbersThePlanHas)
{
    const NumberPlanCase& c = GetParam();
    db.Exec("DELETE FROM ListBoxFeed");
    StudentRow student{.name = "Zala", .surname = "Kos", .classId = InsertClass(db, "2", "a", "Bor Lah")};
    student.fatherPhone = {c.countryId, c.areaCodeId, QString::fromUtf8(c.subscriber)};
    student.sendToFather = true;
    RecipientList(db.Podatki()).AddStudents({qint32(InsertStudent(db, student))});
    GatewayProcess gateway;
    const SendingOutcome outcome = Send(gateway);
    EXPECT_TRUE(outcome.failures.empty());
    QStringList numbers;
    for (const StoredMessage& message : gateway.ReceivedMessages()) numbers << message.number;
    EXPECT_EQ(numbers, *c.sentTo ? QStringList{QString::fromUtf8(c.sentTo)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(Table, NumberPlanOfTheSendingRun, ::testing::ValuesIn(kNumberPlanCases), CaseName());

INSTANTIATE_TEST_SUITE_P(Backends, SendingRunTest, ::testing::Values(Backend::File, Backend::Server), BackendName());

} // namespace
