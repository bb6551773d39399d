// A sending run killed while the gateway holds the answer to a message's text: the
// gateway may keep that message, so its row must already be in the log.
#include "ChildProcess.h"
#include "SchoolRows.h"
#include "ScriptedPeer.h"
#include "TempDatabase.h"

#include "compose/RecipientList.h"
#include "data/Query.h"
#include "CaseName.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

// Each answer ends with a line end, so the program can take it as complete at once instead of
// waiting for more bytes.
const QByteArray kOk = "OK\r\n";

// Polls every 5 ms. The condition is tested before the deadline, so one that already holds gives
// true even when no time is left; false means it failed a test and the time had run out.
bool WaitFor(const std::function<bool()>& condition, int deadlineMs)
{
    QDeadlineTimer deadline(deadlineMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

// One row as the log holds it. The cases use the same type for the rows they expect, matched by
// position.
struct LoggedRow {
    QString number;
    QString text;
    qint64 state = -1;
};

std::vector<LoggedRow> LoggedRows(TempDatabase& db)
{
    Query query(db.Podatki());
    // The order by ID makes the first message row 0 and the second row 1, which the comparison by
    // index relies on.
    query.SetSql("SELECT RecepientNumber, SMSText, State FROM SentSMS ORDER BY ID");
    query.Open();
    std::vector<LoggedRow> rows;
    for (; !query.AtEnd(); query.Next())
        rows.push_back({query.ReadText("RecepientNumber"), query.ReadText("SMSText"), query.ReadInteger("State")});
    return rows;
}

// Lines after the login: 4 to 7 for the first message, 8 to 11 for the second.
struct CrashCase {
    const char* name;
    // A message takes four lines: smssend, number, text, id. So 6 is the first text, 7 the first
    // id and 10 the second text.
    int heldLine;          // the line whose answer the gateway holds
    // Compared for equality, not as a prefix: one line too many means that the program went on
    // without the held answer.
    QByteArray wireAtKill; // what the gateway has read when the program dies, after the login
    std::vector<LoggedRow> rows;
};

using CaseTable::PrintTo;

class SendingCrashTest : public ::testing::TestWithParam<CrashCase> {
protected:
    TempDatabase db;
};

TEST_P(SendingCrashTest, EveryMessageTheGatewayMayHoldIsLogged)
{
    const CrashCase& test = GetParam();
    const qint64 classId = InsertClass(db, "1", "a", "Ana Kos");
    // Counts up per student, so that each row can be told by its number: 200001 becomes
    // +38630200001 in the log, 200002 becomes +38630200002.
    int number = 200001;
    for (const char* name : {"Ana", "Bor"}) {
        StudentRow student{.name = name, .surname = "Kos", .classId = classId, .sendToStudent = true};
        student.studentPhone.number = QString::number(number++);
        RecipientList(db.Podatki()).AddStudents({qint32(InsertStudent(db, student))});
    }
    ScriptedPeer peer;
    peer.AcceptLogin();
    // The held line gets its answer only after 60 s, far beyond the 20 s allowed for reaching it,
    // so the kill falls while that answer is outstanding.
    for (int line = 4; line <= 11; ++line) peer.Reply(line, kOk, line == test.heldLine ? 60000 : 0);
    peer.Start();
    // The driver is started without a settings argument and therefore looks for them beside the
    // database. They must be saved there before it starts.
    peer.Settings().Save(GatewaySettings::PathBeside(db.Path()));

    QProcess program;

    DieWithTest(program);
    program.start(QStringLiteral(SENDING_DRIVER_BIN), {db.Path(), QStringLiteral("Pozdrav -ucenec-")});
    ASSERT_TRUE(program.waitForStarted(10000));
    const QByteArray login = "login\r1001\r1833272108\r";
    // Kept in a variable and asserted only after the kill, so that the program is ended and its
    // error output can be read whichever way the wait went.
    const bool held = WaitFor([&] { return peer.ReceivedSoFar() == login + test.wireAtKill; }, 20000);
    ::kill(pid_t(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(10000));
    ASSERT_TRUE(held) << peer.ReceivedSoFar().toStdString() << program.readAllStandardError().toStdString();

    // Read only once the process has ended, so the rows are what the killed program left behind
    // and not a state still changing.
    const std::vector<LoggedRow> rows = LoggedRows(db);
    ASSERT_EQ(rows.size(), test.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, test.rows[i].number);
        EXPECT_EQ(rows[i].text, test.rows[i].text);
        EXPECT_EQ(rows[i].state, 0);
    }
}

const CrashCase kCrashCases[] = {
    {"WhileTheFirstTextIsUnanswered",
     6,
     "smssend\r+38630200001\rPozdrav Ana Kos\r",
     {{"+38630200001", "Pozdrav Ana Kos", 0}}},
    {"WhileTheFirstIdIsUnanswered",
     7,
     "smssend\r+38630200001\rPozdrav Ana Kos\r1\r",
     {{"+38630200001", "Pozdrav Ana Kos", 0}}},
    {"WhileTheSecondTextIsUnanswered",
     10,
     "smssend\r+38630200001\rPozdrav Ana Kos\r1\rsmssend\r+38630200002\rPozdrav Bor Kos\r",
     {{"+38630200001", "Pozdrav Ana Kos", 0}, {"+38630200002", "Pozdrav Bor Kos", 0}}},
};

INSTANTIATE_TEST_SUITE_P(Kills, SendingCrashTest, ::testing::ValuesIn(kCrashCases), CaseName());

} // namespace
