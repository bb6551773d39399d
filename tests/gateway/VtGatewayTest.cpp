// The link against the real simulator, and the simulator's own robustness.
#include "GatewayProcess.h"
#include "RawClient.h"
#include "RecordingNotifier.h"
#include "gateway/GatewayError.h"
#include "gateway/GatewayLink.h"
#include "gateway/HandshakeAnswer.h"
#include "CaseName.h"

#include <QDate>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>

namespace {

// Table cases print as their name, so test lists stay readable.
using CaseTable::PrintTo;

// The first of the three is the reply wait. Five seconds is ample for a gateway that answers, so
// tests using this fail on what was said, not on slowness.
constexpr GatewayTimings kPrompt{5000, 5000, 5000};
// For gateways that stay silent on purpose: each such case runs a wait to its end, and 300 ms
// keeps that quick while leaving room for replies delayed by 30 ms.
constexpr GatewayTimings kShort{300, 300, 5000};

// The month as FetchMonthlyReport takes it, year first and without a separator: December 2004 is
// "200412".
QString CurrentPeriod()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMM"));
}

class VtGatewayTest : public ::testing::Test {
protected:
    // Every link made here reports to the one notifier of the fixture, so a test that opens
    // several links sees their warnings in one list.
    std::unique_ptr<GatewayLink> LinkTo(const GatewayProcess& gateway, GatewayTimings timings = kPrompt)
    {
        return std::make_unique<GatewayLink>(gateway.Settings(), notifier, timings);
    }

    // Sends one message over a connection of its own. A failed ASSERT leaves only this helper, not
    // the calling test, which then goes on and finds the message missing from ReceivedMessages.
    void Send(const GatewayProcess& gateway, const QString& number, const QString& text, qint32 id)
    {
        auto link = LinkTo(gateway);
        ASSERT_TRUE(link->OpenAndLogin(LoginPurpose::ForSending));
        link->SendSms(number, text, id);
        link->CloseConnection();
    }

    // GoogleTest builds a new fixture for each test, so the warnings counted here are those of the
    // running test alone.
    RecordingNotifier notifier;
};

// With no state delay a message has its final state by the time it is looked at: 1 when delivered,
// 2 for the number named as unreachable. The same two messages are then followed through all three
// views, which must agree: the stored list, the state queries and the monthly report.
TEST_F(VtGatewayTest, SentMessagesAreKeptAndReportedByStateAndMonth)
{
    GatewayProcess gateway({"--state-delay-ms", "0", "--unreachable", "+38640999999"});
    Send(gateway, QStringLiteral("+38640123456"), QStringLiteral("Jutri šola odpade, čaka vas žur"), 17);
    Send(gateway, QStringLiteral("+38640999999"), QStringLiteral("Drugo"), 18);

    const QList<StoredMessage> received = gateway.ReceivedMessages();
    // Must be an ASSERT: the lines below index into the list, and an EXPECT would let them run
    // past its end.
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].id, 17);
    EXPECT_EQ(received[0].account, GatewayProcess::kAccount);
    EXPECT_EQ(received[0].number, QStringLiteral("+38640123456"));
    EXPECT_EQ(received[0].text, QStringLiteral("Jutri šola odpade, čaka vas žur"));
    EXPECT_EQ(received[0].state, 1);
    EXPECT_EQ(received[1].id, 18);
    EXPECT_EQ(received[1].state, 2);

    // The report is read until a reply wait brings nothing more: a short one keeps this quick.
    auto queries = LinkTo(gateway, GatewayTimings{500, 5000, 5000});
    ASSERT_TRUE(queries->OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(queries->QueryState(17), QStringLiteral("17 1"));
    EXPECT_EQ(queries->QueryState(18), QStringLiteral("18 2"));
    // No message was sent with 99. The gateway's error text comes back as the return value, and
    // the check for no warnings at the end shows that the user is not bothered with it.
    EXPECT_TRUE(queries->QueryState(99).startsWith(QStringLiteral("ERROR")));
    const QString report = queries->FetchMonthlyReport(CurrentPeriod());
    EXPECT_TRUE(report.startsWith(QStringLiteral("<!DOCTYPE html>"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("<td>Dostavljeno</td><td>1</td>"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("<td>Nedostavljeno</td><td>1</td>"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("<th>Skupaj</th><th>2</th>"))) << report.toStdString();
    // A month without messages still gives a whole report with a total of 0. It also shows that
    // the two messages above were counted by month and not merely all together.
    EXPECT_TRUE(
        queries->FetchMonthlyReport(QStringLiteral("200412")).contains(QStringLiteral("<th>Skupaj</th><th>0</th>")));
    queries->CloseConnection();
    EXPECT_TRUE(notifier.warnings.isEmpty());
}

// Expects the very text the first test gets without the option, so callers of QueryState need not
// care how the reply was cut up on its way.
TEST_F(VtGatewayTest, StateReplyInOnePieceReadsTheSame)
{
    GatewayProcess gateway({"--state-delay-ms", "0", "--state-in-one-piece"});
    Send(gateway, QStringLiteral("+38640123456"), QStringLiteral("A"), 17);
    auto queries = LinkTo(gateway);
    ASSERT_TRUE(queries->OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(queries->QueryState(17), QStringLiteral("17 1"));
}

TEST_F(VtGatewayTest, MessagesSurviveARestartAndGetDeliveredAfterIt)
{
    // Declared before both gateways and so destroyed after them: the folder, with the store in it,
    // is removed only when neither needs it.
    QTemporaryDir folder;
    const QString store = folder.filePath(QStringLiteral("store.txt"));
    {
        // Ten minutes of delay keep the message at state 0 for as long as this gateway lives, so
        // its delivery has to happen after the restart.
        GatewayProcess gateway({"--store", store, "--state-delay-ms", "600000"});
        Send(gateway, QStringLiteral("+38640123456"), QStringLiteral("Pred ponovnim zagonom"), 17);
        auto queries = LinkTo(gateway);
        ASSERT_TRUE(queries->OpenAndLogin(LoginPurpose::ForQueries));
        EXPECT_EQ(queries->QueryState(17), QStringLiteral("17 0"));
    }
    // The block above has ended the first gateway, so the two never share the store. The second
    // has no delay, and the message it finds there moves from 0 to 1 without being sent again.
    GatewayProcess restarted({"--store", store, "--state-delay-ms", "0"});
    auto queries = LinkTo(restarted);
    ASSERT_TRUE(queries->OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(queries->QueryState(17), QStringLiteral("17 1"));
    ASSERT_EQ(restarted.ReceivedMessages().size(), 1);
    EXPECT_EQ(restarted.ReceivedMessages()[0].text, QStringLiteral("Pred ponovnim zagonom"));
}

// Plays the sending dialogue by hand and stops before its fourth line, the ID. The gateway must
// neither drop the message nor take the next command for its ID.
TEST_F(VtGatewayTest, MessageWithoutItsIdLineIsKeptWithoutId)
{
    GatewayProcess gateway({"--state-delay-ms", "0"});
    auto link = LinkTo(gateway);
    ASSERT_TRUE(link->OpenAndLogin(LoginPurpose::ForSending));
    // Each line waits for its reply before the next one goes out. A reply left unread would be
    // taken by SendSms as the answer to its own first line.
    for (const char* line : {"smssend", "+38640123456", "A"}) {
        link->SendLine(QString::fromLatin1(line));
        link->ReadReply(kPrompt.replyWaitMs);
    }
    // Its "smssend" arrives where the gateway still expects the ID of the first message. That
    // message is closed without one, and this one must come through whole, with its own ID and
    // text.
    link->SendSms(QStringLiteral("+38640123457"), QStringLiteral("B"), 18);
    link->CloseConnection();
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_EQ(received.size(), 2);
    EXPECT_FALSE(received[0].id.has_value());
    EXPECT_EQ(received[1].id, 18);
    EXPECT_EQ(received[1].text, QStringLiteral("B"));
}

// 4294967297 is 2^32 + 1, which cut to 32 bits would be 1. The first message is therefore sent
// with ID 1: a cut ID would make the second message pass for the first in every state query.
TEST_F(VtGatewayTest, IdBeyond32BitsIsRefusedAndReportedNotCut)
{
    GatewayProcess gateway({"--state-delay-ms", "0"});
    Send(gateway, QStringLiteral("+38640123457"), QStringLiteral("Prvo"), 1);
    auto link = LinkTo(gateway);
    ASSERT_TRUE(link->OpenAndLogin(LoginPurpose::ForSending));
    for (const char* line : {"smssend", "+38640123456", "Drugo"}) {
        link->SendLine(QString::fromLatin1(line));
        link->ReadReply(kPrompt.replyWaitMs);
    }
    link->SendLine(QStringLiteral("4294967297"));
    EXPECT_EQ(link->ReadReply(kPrompt.replyWaitMs).trimmed(), QStringLiteral("ERROR message ID out of range"));
    link->CloseConnection();
    // Stopped before its error output is read, so that nothing more is being written to it. The
    // received messages can still be asked for afterwards.
    gateway.Stop();
    const QList<StoredMessage> received = gateway.ReceivedMessages();
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].id, 1);
    // The refusal concerns the ID only: the message itself is kept, as one whose ID line never
    // came.
    EXPECT_FALSE(received[1].id.has_value());
    EXPECT_TRUE(gateway.ErrorOutput().contains(QStringLiteral("zavrnjen ID sporočila 4294967297")))
        << gateway.ErrorOutput().toStdString();
}

// Two refusals that reach the caller differently: a refused message is thrown as a GatewayError,
// while a refused login returns false and leaves a warning with the notifier.
TEST_F(VtGatewayTest, QueryLoginMayNotSendAndWrongKeyMayNotLogIn)
{
    GatewayProcess gateway({"--state-delay-ms", "0"});
    auto queries = LinkTo(gateway);
    ASSERT_TRUE(queries->OpenAndLogin(LoginPurpose::ForQueries));
    // Its refusal of "smssend" is taken as one: neither the number nor the text follows.
    try {
        queries->SendSms(QStringLiteral("+38640123456"), QStringLiteral("A"), 17);
        // Reached only when SendSms returns instead of throwing.
        ADD_FAILURE() << "a refused smssend went on";
    } catch (const GatewayError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Strežnik je zavrnil sporočilo: »ERROR not logged in for sending«."));
    }
    queries->CloseConnection();
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());

    // A copy that differs in the key alone, so the refusal can come from nothing else.
    GatewaySettings wrongKey = gateway.Settings();
    wrongKey.handshakeKey = QStringLiteral("guessed-key");
    GatewayLink intruder(wrongKey, notifier, kPrompt);
    EXPECT_FALSE(intruder.OpenAndLogin(LoginPurpose::ForSending));
    // The first link used the same notifier, so a count of one also shows that its refused message
    // raised no warning besides the exception.
    ASSERT_EQ(notifier.warnings.size(), 1);
    EXPECT_TRUE(notifier.warnings[0].text.contains(QStringLiteral("zavrnil")));
}

TEST_F(VtGatewayTest, ConnectionClosedInTheMiddleOfSmssendIsNeverConfirmed)
{
    // Three login lines, "smssend" and the number are answered; then the gateway
    // closes. Whether the close is seen before the text leaves depends on timing:
    // either the message is not sent (an error) or it is unconfirmed.
    GatewayProcess gateway({"--close-after", "5"});
    auto link = LinkTo(gateway);
    ASSERT_TRUE(link->OpenAndLogin(LoginPurpose::ForSending));
    // Both endings pass: a GatewayError, or a return that does not claim confirmation. The empty
    // handler is meant so, and an exception of another type still fails the test.
    try {
        EXPECT_FALSE(link->SendSms(QStringLiteral("+38640123456"), QStringLiteral("A"), 17).Confirmed());
    } catch (const GatewayError&) {
    }
    // Holds for both endings, since a message whose text was never taken in must not be stored.
    EXPECT_TRUE(gateway.ReceivedMessages().isEmpty());
}

// One way of starting the gateway and what a login to it must come to. Where loggedIn is true,
// warningWord is not read and stays empty.
struct FailureCase {
    const char* name;
    QStringList options;
    bool loggedIn;
    QString warningWord; // a word of the one warning shown when the login fails
};

class GatewayFailureTest : public VtGatewayTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GatewayFailureTest, LoginOutcome)
{
    GatewayProcess gateway(GetParam().options);
    auto link = LinkTo(gateway, kShort);
    EXPECT_EQ(link->OpenAndLogin(LoginPurpose::ForSending), GetParam().loggedIn);
    if (GetParam().loggedIn) {
        EXPECT_TRUE(notifier.warnings.isEmpty());
    } else {
        // Exactly one: a failed login must tell the user why, and must not tell it twice. The
        // ASSERT also guards the index below.
        ASSERT_EQ(notifier.warnings.size(), 1);
        EXPECT_TRUE(notifier.warnings[0].text.contains(GetParam().warningWord))
            << notifier.warnings[0].text.toStdString();
    }
    link->CloseConnection();
}

// The warning word tells the kinds of failure apart: "zavrnil" for a refusal, "izziv" for a
// challenge that cannot be used, "ni odzval" for silence and "prekinjena" for a closed connection.
// A case that fails for the wrong reason is caught by its word even though the login result is
// right.
INSTANTIATE_TEST_SUITE_P(
    Options, GatewayFailureTest,
    ::testing::Values(
        FailureCase{"Plain", {}, true, {}},
        FailureCase{"RefuseLogins", {"--refuse-logins", "--refusal-delay-ms", "0"}, false, QStringLiteral("zavrnil")},
        FailureCase{"Garbage", {"--garbage"}, false, QStringLiteral("izziv")},
        // Silent after its challenge: no reply is no refusal.
        FailureCase{"SilentAfterChallenge", {"--silent-after", "2"}, false, QStringLiteral("ni odzval")},
        FailureCase{"SilentAfterLogin", {"--silent-after", "0"}, false, QStringLiteral("ni odzval")},
        FailureCase{"SplitReplies", {"--split-replies", "150"}, false, QStringLiteral("izziv")},
        FailureCase{"DelayedReplies", {"--delay-ms", "30"}, true, {}},
        FailureCase{"ChallengeOnLogin", {"--challenge-on-login"}, true, {}},
        FailureCase{"CloseOnConnect", {"--close-after", "0"}, false, QStringLiteral("prekinjena")}),
    CaseName());

// Raw bytes for the server and the start of its first answer. With an empty reply nothing is read,
// and the client leaves at once.
struct BadInputCase {
    const char* name;
    QByteArray bytes;
    bool loggedIn;    // sent after a login for queries, else before any login
    QByteArray reply; // what the first reply starts with ("" for none expected)
};

class BadInputTest : public VtGatewayTest, public ::testing::WithParamInterface<BadInputCase> {};

// Before a login only "login" is answered: a "login" after the bytes gets the first reply.
TEST_P(BadInputTest, GetsAnErrorOrNothingAndNeverStopsTheServer)
{
    GatewayProcess gateway;
    {
        // The client lives only in this block, so its connection is gone, perhaps with a half-sent
        // message or unread replies, before the server is tried again.
        RawClient client(gateway.Port());
        ASSERT_TRUE(client.IsConnected());
        if (GetParam().loggedIn) {
            ASSERT_TRUE(client.LogIn(LoginPurpose::ForQueries));
        }
        // The probe begins with its own "\r" to end whatever line the bytes left open, so "login"
        // stands alone: "hello\r" goes out as "hello\r\rlogin\r". After a login no probe is
        // needed, as errors are then answered directly.
        const bool probe = !GetParam().loggedIn && !GetParam().reply.isEmpty();
        client.Send(GetParam().bytes + (probe ? QByteArray("\rlogin\r") : QByteArray()));
        if (!GetParam().reply.isEmpty()) {
            EXPECT_TRUE(client.ReadLine().startsWith(GetParam().reply));
        }
    }
    // The check that applies to every case: whatever was sent, a new client can still log in.
    auto link = LinkTo(gateway);
    EXPECT_TRUE(link->OpenAndLogin(LoginPurpose::ForSending));
}

// The length is given because the bytes begin with a zero, where a constructor without it would
// stop. It must follow any change: 4 + 2 + 2 + 1 + 7 + 1 = 17.
const QByteArray kBinary("\0\x01\xff\xfe\n\n\r\r\x80garbage\r", 17);

// A greeting as the first reply proves that the bytes before it got no answer. Commands are
// matched by case, so "LOGIN" is unknown. The flood is 3,000,000 lines of two bytes, about 6 MB,
// each an unknown command that calls for an error reply nobody reads.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputTest,
    ::testing::Values(BadInputCase{"UnknownCommandBeforeLogin", "hello\r", false, "VT-GATEWAY ready"},
                      BadInputCase{"UnknownCommandAfterLogin", "hello\r", true, "ERROR unknown command"},
                      BadInputCase{"CommandInCapitals", "LOGIN\r\n", true, "ERROR unknown command"},
                      BadInputCase{"SmssendBeforeLogin", "smssend\r", false, "VT-GATEWAY ready"},
                      BadInputCase{"SmssendAfterLoginForQueries", "smssend\r", true, "ERROR not logged in for sending"},
                      BadInputCase{"StateBeforeLogin", "smsstat\r1\r1\r", false, "VT-GATEWAY ready"},
                      BadInputCase{"ReportBeforeLogin", "report\r", false, "VT-GATEWAY ready"},
                      BadInputCase{"BinaryBeforeLogin", kBinary, false, "VT-GATEWAY ready"},
                      BadInputCase{"BinaryAfterLogin", kBinary, true, "ERROR unknown command"},
                      BadInputCase{"HalfAMessageThenGone", "smssend\r+386", true, ""},
                      // Replies that are never read may not pile up in the server without end.
                      BadInputCase{"FloodWithoutReading", QByteArray("x\r").repeated(3'000'000), true, ""},
                      BadInputCase{"NotANumberAsIdentifier", "login\r10x1\r-1\r", false, "VT-GATEWAY"}),
    CaseName());

TEST_F(VtGatewayTest, KeyOnTheCommandLineIsRefusedWithTheWayToAFile)
{
    try {
        // The constructor throws when the gateway does not start, and the exception carries the
        // text in which the way to an accounts file is looked for.
        GatewayProcess gateway({"--account", "1001=demo-key"});
        ADD_FAILURE() << "started with a key on its command line";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("--accounts DATOTEKA")) << error.what();
    }
}

TEST_F(VtGatewayTest, OverlongLineGetsAnErrorAndTheConnectionIsClosed)
{
    GatewayProcess gateway;
    RawClient client(gateway.Port());
    // 71,680 bytes with no line end. The error has to come while the line is still growing, since
    // waiting for its end would mean keeping all that is sent.
    client.Send(QByteArray(70 * 1024, 'x'));
    EXPECT_TRUE(client.ReadLine().startsWith("ERROR line too long"));
    EXPECT_TRUE(client.ClosedByServer());
    auto link = LinkTo(gateway);
    EXPECT_TRUE(link->OpenAndLogin(LoginPurpose::ForSending));
}

// Six connections stay open throughout, thirty links come and go beside them, and one more logs in
// last. A server that served one client to its end before the next would fail at the first
// replies.
TEST_F(VtGatewayTest, ServesSeveralConnectionsAtOnceAndManyInTurn)
{
    GatewayProcess gateway;
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 6; ++i) clients.push_back(std::make_unique<RawClient>(gateway.Port()));
    // Interleaved: every connection is open while the others log in.
    for (auto& client : clients) client->Send("login\r");
    for (auto& client : clients) EXPECT_TRUE(client->ReadLine().startsWith("VT-GATEWAY"));
    // Takes up the login begun by hand above, from the point after the server's first reply.
    for (auto& client : clients) EXPECT_TRUE(client->FinishLogin(LoginPurpose::ForSending));
    for (int i = 0; i < 30; ++i) {
        auto link = LinkTo(gateway);
        // The link goes at the end of each round, so these follow one another, with the purpose
        // changing every time: even rounds for queries, odd ones for sending.
        ASSERT_TRUE(link->OpenAndLogin(i % 2 ? LoginPurpose::ForSending : LoginPurpose::ForQueries)) << i;
    }
    RawClient late(gateway.Port());
    EXPECT_TRUE(late.LogIn(LoginPurpose::ForQueries));
}

} // namespace
