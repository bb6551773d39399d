// The link's bytes on the wire and its reading rule, against a scripted peer.
#include "RecordingNotifier.h"
#include "ScriptedPeer.h"
#include "gateway/GatewayError.h"
#include "gateway/GatewayLine.h"
#include "gateway/GatewayLink.h"
#include "CaseName.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <ostream>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// Table cases print as their name, so test lists stay readable.
using CaseTable::PrintTo;

// The three lines of a login: the command, the identifier and the keyed answer to the challenge,
// each ended by a bare carriage return. The cut-login cases expect exactly these bytes for the
// challenge 583920147, so a peer with another challenge, identifier or key needs another third
// line here.
const QByteArray kLoginForSending = "login\r1001\r1833272108\r";
// The same login for queries. Only the answer differs, because it depends on the purpose given to
// OpenAndLogin as well as on the challenge.
const QByteArray kLoginForQueries = "login\r1001\r1475192778\r";
// The connection error for 127.0.0.1 and a port, with the reason.
QString ConnectionError(quint16 port, const char* reason)
{
    // The port is filled in first. It is only digits, so it cannot bring in a place marker of its
    // own, and the second arg fills %2 alone. Tests compare the whole text, so line breaks and
    // punctuation count.
    return QStringLiteral("Napaka v povezavi s strežnikom!\n\nNaslov: 127.0.0.1, vrata: %1\nVzrok: %2\n\n"
                          "Naslov in vrata spremenite v meniju Nastavitve → Nastavitve povezave s strežnikom.")
        .arg(port)
        .arg(QString::fromUtf8(reason));
}

// A prompt peer answers at once, so long waits cost nothing; they only show when
// a wait fails to end on arrival. A silent peer costs the short wait.
constexpr GatewayTimings kPrompt{5000, 5000, 5000};
// Only the reply wait and the state wait are short. The third value, the wait for the connection,
// stays at 5000 so that a slow machine does not fail the connect in tests about silence.
constexpr GatewayTimings kShort{300, 300, 5000};

class GatewayLinkTest : public ::testing::Test {
protected:
    // The peer is scripted before this call, because it starts here and may be answering as soon
    // as the link connects. The link itself is not connected yet; that is left to OpenAndLogin.
    GatewayLink& StartLink(GatewayTimings timings = kPrompt)
    {
        // The peer starts before its settings are read for the link, so the link is pointed at a
        // peer that is already listening.
        peer.Start();
        link = std::make_unique<GatewayLink>(peer.Settings(), notifier, timings);
        return *link;
    }

    // Logs in for sending on a peer whose script was set up beyond the login.
    GatewayLink& LoggedInLink(GatewayTimings timings = kPrompt)
    {
        // Adds the login's replies to those the test has already scripted. The order does not
        // matter, since replies are filed by line number.
        peer.AcceptLogin();
        GatewayLink& started = StartLink(timings);
        // EXPECT and not ASSERT: a GoogleTest ASSERT returns without a value, which does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(started.OpenAndLogin(LoginPurpose::ForSending));
        return started;
    }

    // Everything the peer received, from the first login line on. It ends the connection, so it
    // comes last in a test, and it needs a link made by StartLink. On a connection still open, the
    // close adds "exit" to the bytes; on one the peer has closed, it adds nothing.
    QByteArray WireAfterClose()
    {
        link->CloseConnection();
        return peer.ReceivedWhenClosed();
    }

    ScriptedPeer peer;
    RecordingNotifier notifier;
    std::unique_ptr<GatewayLink> link;
};

// The plain successful login. The check of the wire also closes the link, so the two IsConnected
// checks must stay on either side of it.
TEST_F(GatewayLinkTest, LoginSendsIdentifierAndKeyedAnswerThenExit)
{
    peer.AcceptLogin();
    GatewayLink& gateway = StartLink();
    EXPECT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForSending));
    EXPECT_TRUE(gateway.IsConnected());
    EXPECT_EQ(WireAfterClose(), kLoginForSending + "exit\r");
    EXPECT_TRUE(notifier.warnings.isEmpty());
    EXPECT_FALSE(gateway.IsConnected());
}

// The peer is scripted as for a sending login, so the different third line can only come from the
// purpose.
TEST_F(GatewayLinkTest, QueryLoginAnswersWithTheQueryFunction)
{
    peer.AcceptLogin();
    EXPECT_TRUE(StartLink().OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(WireAfterClose(), kLoginForQueries + "exit\r");
}

// The complete exchange for one message: command, number, text and ID each go out as a line and
// each get a reply.
TEST_F(GatewayLinkTest, OneSmsLoggedAsMessage17)
{
    peer.Reply(4, "OK\r\n").Reply(5, "OK\r\n").Reply(6, "OK\r\n").Reply(7, "OK 17\r\n");
    GatewayLink& gateway = LoggedInLink();
    const SmsHandOver handOver = gateway.SendSms(QStringLiteral("+38640123456"),
                                                 QStringLiteral("Jutri šola odpade, čaka vas žur"), 17);
    EXPECT_TRUE(handOver.Confirmed());
    // The text is expected in Windows-1250, one byte a letter: š is 9A, č is E8, ž is 9E. The
    // literal is split after \xe8 because the "a" that follows is a hexadecimal digit and would be
    // read as part of the escape.
    const QByteArray smsLines = "smssend\r+38640123456\rJutri \x9aola odpade, \xe8"
                                "aka vas \x9eur\r";
    EXPECT_EQ(WireAfterClose(), kLoginForSending + smsLines + "17\rexit\r");
}

TEST_F(GatewayLinkTest, StateOf17AsksWithTheIdTwice)
{
    peer.AcceptLogin().Reply(6, "BEGIN\r\n").Reply(6, "17 1\r\n", 20).Reply(6, "END\r\n", 20);
    GatewayLink& gateway = StartLink();
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(gateway.QueryState(17), QStringLiteral("17 1"));
    EXPECT_EQ(WireAfterClose(), kLoginForQueries + "smsstat\r17\r17\rexit\r");
}

// The period is sent as it stands, year then month, so December 2004 is "200412".
struct ReportCase {
    const char* name;
    QString period;
};

class ReportPeriodTest : public GatewayLinkTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportPeriodTest, SendsThePeriodAndReturnsTheTrimmedPage)
{
    peer.AcceptLogin().Reply(4, "OK\r\n").Reply(5, "\r\n<html><body>Statistika</body></html>\r\n");
    // The page has no end mark, so a successful fetch lasts until a whole reply wait passes
    // without bytes. That is 300 ms here; kPrompt would make it 5000 for each case.
    GatewayLink& gateway = StartLink(kShort);
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(gateway.FetchMonthlyReport(GetParam().period), QStringLiteral("<html><body>Statistika</body></html>"));
    EXPECT_EQ(WireAfterClose(), kLoginForQueries + "report\r" + GetParam().period.toLatin1() + "\rexit\r");
}

// GoogleTest builds the test names from what CaseName() returns, so the names within a table must
// differ and hold only letters, digits and underscores. This goes for the other tables too.
INSTANTIATE_TEST_SUITE_P(Periods, ReportPeriodTest,
                         ::testing::Values(ReportCase{"December2004", QStringLiteral("200412")},
                                           ReportCase{"January2005", QStringLiteral("200501")}),
                         CaseName());

// The page is read until the gateway pauses for a reply wait, so one sent in pieces
// arrives whole.
TEST_F(GatewayLinkTest, ReportInTwoPiecesIsReadWhole)
{
    // The second piece comes 100 ms after the first, well inside the 300 ms reply wait. A gap
    // longer than that wait would end the page after "Prvi del, ".
    peer.AcceptLogin()
        .Reply(4, "OK\r\n")
        .Reply(5, "<html><body>Prvi del, ")
        .Reply(5, "drugi del</body></html>\r\n", 100);
    GatewayLink& gateway = StartLink(kShort);
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(gateway.FetchMonthlyReport(QStringLiteral("200412")),
              QStringLiteral("<html><body>Prvi del, drugi del</body></html>"));
    EXPECT_EQ(WireAfterClose(), kLoginForQueries + "report\r200412\rexit\r");
}

struct MissingReportCase {
    const char* name;
    // Null and empty differ here: the test asks isNull, so QByteArray() scripts no reply at all.
    QByteArray afterPeriod; // null: silent
    bool closeAfterPeriod;
    QString error;
};

class MissingReportTest : public GatewayLinkTest, public ::testing::WithParamInterface<MissingReportCase> {};

// Neither the login's "true" nor the reply to "report" passes for a page.
TEST_P(MissingReportTest, IsAnErrorNotAReport)
{
    peer.AcceptLogin().Reply(4, "OK\r\n");
    if (!GetParam().afterPeriod.isNull()) peer.Reply(5, GetParam().afterPeriod);
    // The close comes on the same line as the reply, after its bytes, so a case can send half a
    // page and then break off.
    if (GetParam().closeAfterPeriod) peer.CloseOn(5);
    GatewayLink& gateway = StartLink(kShort);
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    // Caught by hand rather than with EXPECT_THROW because the message is compared too. FAIL
    // reports a fetch that returns normally.
    try {
        gateway.FetchMonthlyReport(QStringLiteral("200412"));
        FAIL() << "a report came";
    } catch (const GatewayError& error) {
        EXPECT_EQ(error.Message(), GetParam().error);
    }
}

// Blanks alone trim to nothing and count as silence. A first piece followed by a close is an error
// as well: the half page "Prvi del" must not be returned as a report.
INSTANTIATE_TEST_SUITE_P(Replies, MissingReportTest,
                         ::testing::Values(MissingReportCase{"Silent", QByteArray(), false,
                                                             QStringLiteral("Strežnik ni poslal mesečnega poročila.")},
                                           MissingReportCase{"OnlyBlanks", "\r\n  \r\n", false,
                                                             QStringLiteral("Strežnik ni poslal mesečnega poročila.")},
                                           MissingReportCase{"ClosedAfterTheFirstPiece", "<html><body>Prvi del", true,
                                                             QStringLiteral("Povezava s strežnikom je prekinjena.")},
                                           MissingReportCase{"ClosedWithoutAPage", QByteArray(), true,
                                                             QStringLiteral("Povezava s strežnikom je prekinjena.")}),
                         CaseName());

struct LoginReplyCase {
    const char* name;
    // A null reply means that the peer leaves the answer line unanswered.
    QByteArray reply;
    bool accepted;
    const char* warningPart; // of a refusal's warning
};

class LoginReplyTest : public GatewayLinkTest, public ::testing::WithParamInterface<LoginReplyCase> {};

TEST_P(LoginReplyTest, OnlyTrueTrimmedIsAcceptedAndExitFollowsEither)
{
    peer.Reply(1, "VT ready\r\n").Reply(2, QByteArray(ScriptedPeer::kChallenge) + "\r\n");
    if (!GetParam().reply.isNull()) peer.Reply(3, GetParam().reply);
    // The short wait matters for the silent case and for replies without a line end, which are
    // complete only once a pause follows them.
    GatewayLink& gateway = StartLink(kShort);
    EXPECT_EQ(gateway.OpenAndLogin(LoginPurpose::ForSending), GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_TRUE(notifier.warnings.isEmpty());
    } else {
        // ASSERT, so that the test stops here instead of indexing an empty list of warnings.
        ASSERT_EQ(notifier.warnings.size(), 1);
        EXPECT_EQ(notifier.warnings[0].title, QStringLiteral("Napaka"));
        EXPECT_TRUE(notifier.warnings[0].text.contains(QString::fromUtf8(GetParam().warningPart)))
            << notifier.warnings[0].text.toStdString();
    }
    EXPECT_EQ(WireAfterClose(), kLoginForSending + "exit\r");
}

// The trimmed reply must equal "true" as a whole and in lower case: "  true \t" passes, while
// "TRUE" and "true!" are refusals whose warning names the identifier and the key.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoginReplyTest,
    ::testing::Values(LoginReplyCase{"Bare", "true", true, ""}, LoginReplyCase{"WithCrLf", "true\r\n", true, ""},
                      LoginReplyCase{"InBlanks", "  true \t", true, ""},
                      LoginReplyCase{"Capitals", "TRUE\r\n", false, "identifikator računa ali ključ ni pravilen"},
                      LoginReplyCase{"FurtherCharacter", "true!\r\n", false,
                                     "identifikator računa ali ključ ni pravilen"},
                      LoginReplyCase{"False", "false\r\n", false, "identifikator računa ali ključ ni pravilen"},
                      // Silence is no refusal: the key is not blamed.
                      LoginReplyCase{"Silent", QByteArray(), false, "ni odzval"}),
    CaseName());

// The challenge already comes as the reply to "login" and nothing follows the identifier. Once
// that wait runs out the link still holds its last reply, takes it as the challenge and sends the
// usual answer.
TEST_F(GatewayLinkTest, GatewaySilentAfterIdentifierLeavesTheLoginReplyAsChallenge)
{
    peer.Reply(1, QByteArray(ScriptedPeer::kChallenge) + "\r\n").Reply(3, "true\r\n");
    EXPECT_TRUE(StartLink(kShort).OpenAndLogin(LoginPurpose::ForSending));
    EXPECT_EQ(WireAfterClose(), kLoginForSending + "exit\r");
}

// The login's replies are read as answers: one cut across two arrivals is whole,
// and two that come at once answer two lines.
struct PieceOfLoginReply {
    int lineNumber;
    QByteArray bytes;
    // The pause before this piece goes out. Pieces for the same line are sent in the order listed.
    int pauseMs;
};

struct CutLoginCase {
    const char* name;
    std::vector<PieceOfLoginReply> pieces;
};

class CutLoginReplyTest : public GatewayLinkTest, public ::testing::WithParamInterface<CutLoginCase> {};

TEST_P(CutLoginReplyTest, LogsInAsWithWholeReplies)
{
    for (const PieceOfLoginReply& piece : GetParam().pieces) peer.Reply(piece.lineNumber, piece.bytes, piece.pauseMs);
    EXPECT_TRUE(StartLink().OpenAndLogin(LoginPurpose::ForSending));
    EXPECT_TRUE(notifier.warnings.isEmpty());
    EXPECT_EQ(WireAfterClose(), kLoginForSending + "exit\r");
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, CutLoginReplyTest,
    ::testing::Values(
        CutLoginCase{"ChallengeInTwo", {{1, "VT ready\r\n", 0}, {2, "5839", 0}, {2, "20147\r\n", 40}, {3, "true\r\n", 0}}},
        CutLoginCase{"TrueInTwo", {{1, "VT ready\r\n", 0}, {2, "583920147\r\n", 0}, {3, "tr", 0}, {3, "ue\r\n", 40}}},
        CutLoginCase{"TrueWithoutLineEndInTwo",
                     {{1, "VT ready\r\n", 0}, {2, "583920147\r\n", 0}, {3, "tr", 0}, {3, "ue", 40}}},
        CutLoginCase{"GreetingAndChallengeAtOnce", {{1, "VT ready\r\n583920147\r\n", 0}, {3, "true\r\n", 0}}}),
    CaseName());

// Nothing is scripted, so neither "login" nor the identifier is answered. The identifier still
// goes out after the first silence, but the login ends there, and the warning must not mention the
// key.
TEST_F(GatewayLinkTest, GatewaySilentFromTheStartIsNotAnsweringRatherThanRefusing)
{
    EXPECT_FALSE(StartLink(kShort).OpenAndLogin(LoginPurpose::ForSending));
    ASSERT_EQ(notifier.warnings.size(), 1);
    EXPECT_TRUE(notifier.warnings[0].text.contains(QStringLiteral("ni odzval")));
    EXPECT_FALSE(notifier.warnings[0].text.contains(QStringLiteral("ključ")));
    // No answer goes out without a challenge.
    EXPECT_EQ(WireAfterClose(), "login\r1001\rexit\r");
}

TEST_F(GatewayLinkTest, ChallengeThatIsNoDecimalIntegerAbandonsTheLogin)
{
    // The reply is a valid number in hexadecimal. A conversion that took the base from the "0x"
    // prefix would accept it and send an answer; only decimal digits may count.
    peer.Reply(1, "VT ready\r\n").Reply(2, "0x22D3C613\r\n");
    EXPECT_FALSE(StartLink().OpenAndLogin(LoginPurpose::ForSending));
    ASSERT_EQ(notifier.warnings.size(), 1);
    EXPECT_EQ(notifier.warnings[0].title, QStringLiteral("Napaka"));
    EXPECT_TRUE(notifier.warnings[0].text.contains(QStringLiteral("izziv")));
    // No answer goes out, but the connection is still ended with "exit".
    EXPECT_EQ(WireAfterClose(), "login\r1001\rexit\r");
}

// Uses a link of its own, because the settings must point at a dead port. The fixture's link stays
// null, so WireAfterClose cannot be used here.
TEST_F(GatewayLinkTest, FailedConnectShowsOnlyTheConnectionErrorAndSendsNothing)
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port, which is then read back for the settings.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    GatewaySettings settings = peer.Settings();
    settings.gatewayPort = probe.serverPort();
    probe.close(); // the port is now free: nobody listens there
    GatewayLink gateway(settings, notifier, kPrompt);
    EXPECT_FALSE(gateway.OpenAndLogin(LoginPurpose::ForSending));
    // Closing a link that never connected must not add a second warning; the count is checked
    // after it.
    gateway.CloseConnection();
    ASSERT_EQ(notifier.warnings.size(), 1);
    EXPECT_EQ(notifier.warnings[0].title, QStringLiteral("Napaka"));
    EXPECT_EQ(
        notifier.warnings[0].text,
        ConnectionError(settings.gatewayPort, "strežnik je povezavo zavrnil (na teh vratih ne sprejema povezav)."));
    EXPECT_FALSE(gateway.IsConnected());
    EXPECT_THROW(gateway.SendLine(QStringLiteral("login")), GatewayError);
}

// A listener with a full backlog that accepts nothing: the connect neither
// succeeds nor fails until the link gives up.
TEST_F(GatewayLinkTest, ConnectThatNeverCompletesGivesUpWithTheConnectionError)
{
    QTcpServer stalled;
    // Set before listen, which is when the backlog size is handed to the system.
    stalled.setListenBacklogSize(0);
    ASSERT_TRUE(stalled.listen(QHostAddress::LocalHost, 0));
    stalled.pauseAccepting();
    // Takes the one place in the queue. It counts as connected although nobody accepts it, and it
    // must live until the link has given up, or the place would become free.
    QTcpSocket occupant;
    occupant.connectToHost(QHostAddress::LocalHost, stalled.serverPort());
    ASSERT_TRUE(occupant.waitForConnected(5000));

    GatewaySettings settings = peer.Settings();
    settings.gatewayPort = stalled.serverPort();
    // Only the wait for the connection is shortened, so the test ends after about 300 ms. The
    // reason shown is silence, not the refusal of the previous test.
    GatewayLink gateway(settings, notifier, GatewayTimings{kPrompt.replyWaitMs, kPrompt.stateWaitMs, 300});
    EXPECT_FALSE(gateway.OpenAndLogin(LoginPurpose::ForSending));
    ASSERT_EQ(notifier.warnings.size(), 1);
    EXPECT_EQ(notifier.warnings[0].text, ConnectionError(settings.gatewayPort, "strežnik se ni odzval."));
}

TEST_F(GatewayLinkTest, ReplyInTwoPiecesIsTakenPieceByPiece)
{
    // The second piece of the reply to "login" comes late and stands as the reply
    // to the identifier: the login only works if the first piece was taken alone.
    peer.Reply(1, "VT ").Reply(1, QByteArray(ScriptedPeer::kChallenge) + "\r\n", 300).Reply(3, "true\r\n");
    EXPECT_TRUE(StartLink().OpenAndLogin(LoginPurpose::ForSending));
    EXPECT_EQ(WireAfterClose(), kLoginForSending + "exit\r");
}

// Silence does not clear the stored reply, so a caller cannot tell from the returned text alone
// whether anything new came. The reply also keeps its line end, as ReadReply does not trim.
TEST_F(GatewayLinkTest, ReadReplyKeepsTheLastReplyWhenNothingComes)
{
    peer.Reply(4, "first\r\n");
    GatewayLink& gateway = LoggedInLink(kShort);
    gateway.SendLine(QStringLiteral("one"));
    EXPECT_EQ(gateway.ReadReply(kPrompt.replyWaitMs), QStringLiteral("first\r\n"));
    gateway.SendLine(QStringLiteral("two"));
    EXPECT_EQ(gateway.ReadReply(kShort.replyWaitMs), QStringLiteral("first\r\n"));
}

// A close differs from silence: the reply becomes empty instead of staying at the login's "true".
// From then on sending throws, and the wire ends without "exit" because there is no connection
// left to send it on.
TEST_F(GatewayLinkTest, GatewayClosingGivesAnEmptyReplyAndThenErrors)
{
    peer.CloseOn(4);
    GatewayLink& gateway = LoggedInLink();
    gateway.SendLine(QStringLiteral("smssend"));
    EXPECT_EQ(gateway.ReadReply(kPrompt.replyWaitMs), QString());
    EXPECT_FALSE(gateway.IsConnected());
    EXPECT_THROW(gateway.SendLine(QStringLiteral("+38640123456")), GatewayError);
    EXPECT_EQ(WireAfterClose(), kLoginForSending + "smssend\r");
}

// One message against a gateway that fails at one of its lines. Until the text has
// gone out the message is not sent (an error); from then on it may be at the
// gateway, and is confirmed only when its text and its ID line were each answered,
// and not refused. A refused text leaves nothing at the gateway and no ID line goes.
enum class SmsEnd { Thrown, Confirmed, Unconfirmed, TextRefused, IdRefused };

struct SmsFaultCase {
    const char* name;
    // A line missing from the map gets no answer.
    std::map<int, QByteArray> replies; // line number -> reply
    int closingLine;                   // 0: the peer stays open
    SmsEnd end;
    const char* wire; // after the login, before "exit"; nullptr where it depends on timing
};

// Brings the link's result into the table's enum, which has the additional value Thrown for a call
// that returned nothing.
SmsEnd EndOf(SmsHandOver::Result result)
{
    switch (result) {
    case SmsHandOver::Result::Confirmed: return SmsEnd::Confirmed;
    case SmsHandOver::Result::Unconfirmed: return SmsEnd::Unconfirmed;
    case SmsHandOver::Result::TextRefused: return SmsEnd::TextRefused;
    case SmsHandOver::Result::IdRefused: return SmsEnd::IdRefused;
    }
    // Reached only by a value outside the four results. Thrown then fails the comparison, since
    // EndOf is called only for cases that expect something else.
    return SmsEnd::Thrown;
}

class SmsFaultTest : public GatewayLinkTest, public ::testing::WithParamInterface<SmsFaultCase> {};

// Scripts one fault, sends one message and checks three things: how the hand-over ended, what a
// later message meets, and which lines went out.
TEST_P(SmsFaultTest, TextOutMeansRecordedAndOnlyAnAnsweredIdConfirms)
{
    const SmsFaultCase& test = GetParam();
    for (const auto& [line, reply] : test.replies) peer.Reply(line, reply);
    if (test.closingLine > 0) peer.CloseOn(test.closingLine);
    GatewayLink& gateway = LoggedInLink(kShort);
    const auto send = [&] { return gateway.SendSms(QStringLiteral("+38640123456"), QStringLiteral("Pozdrav"), 17); };
    if (test.end != SmsEnd::Thrown) {
        const SmsHandOver handOver = send();
        EXPECT_EQ(EndOf(handOver.result), test.end);
        // The problem text is empty exactly when the message is confirmed; every other result must
        // explain itself.
        EXPECT_EQ(handOver.problem.isEmpty(), test.end == SmsEnd::Confirmed) << handOver.problem.toStdString();
    } else {
        EXPECT_THROW(send(), GatewayError);
    }
    // A confirmed message is left out, since its exchange was complete before the close and no
    // failure was met.
    if (test.closingLine > 0 && test.end != SmsEnd::Confirmed) {
        // Every later message meets the broken connection too, instead of vanishing.
        EXPECT_THROW(gateway.SendSms(QStringLiteral("+38640123457"), QStringLiteral("Pozdrav"), 18), GatewayError);
    }
    const QByteArray wire = WireAfterClose();
    if (test.wire) {
        // A peer that closed the connection itself receives no "exit"; one that stayed open does.
        EXPECT_EQ(wire, kLoginForSending + test.wire + (test.closingLine > 0 ? "" : "exit\r"));
    }
    // SendSms reports by result or exception only. Showing a warning is not its part.
    EXPECT_TRUE(notifier.warnings.isEmpty());
}

const QByteArray kOk = "OK\r\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, SmsFaultTest,
    ::testing::Values(
        SmsFaultCase{"CloseAfterSmssend", {}, 4, SmsEnd::Thrown, "smssend\r"},
        SmsFaultCase{"SilentAfterSmssend", {}, 0, SmsEnd::Thrown, "smssend\r"},
        SmsFaultCase{"CloseAfterTheNumber", {{4, kOk}}, 5, SmsEnd::Thrown, "smssend\r+38640123456\r"},
        SmsFaultCase{"SilentAfterTheNumber", {{4, kOk}}, 0, SmsEnd::Thrown, "smssend\r+38640123456\r"},
        SmsFaultCase{"CloseAfterTheText", {{4, kOk}, {5, kOk}}, 6, SmsEnd::Unconfirmed,
                     "smssend\r+38640123456\rPozdrav\r"},
        SmsFaultCase{"ErrorAndCloseAfterTheText",
                     {{4, kOk}, {5, kOk}, {6, "ERROR line too long\r\n"}},
                     6,
                     SmsEnd::TextRefused,
                     nullptr},
        SmsFaultCase{"SilentAfterTheText", {{4, kOk}, {5, kOk}}, 0, SmsEnd::Unconfirmed,
                     "smssend\r+38640123456\rPozdrav\r17\r"},
        SmsFaultCase{"CloseAfterTheId", {{4, kOk}, {5, kOk}, {6, kOk}}, 7, SmsEnd::Unconfirmed,
                     "smssend\r+38640123456\rPozdrav\r17\r"},
        SmsFaultCase{"SilentAfterTheId", {{4, kOk}, {5, kOk}, {6, kOk}}, 0, SmsEnd::Unconfirmed,
                     "smssend\r+38640123456\rPozdrav\r17\r"},
        // A refusal, in any letter case, of each of the four lines.
        SmsFaultCase{"SmssendRefused", {{4, "ERROR busy\r\n"}}, 0, SmsEnd::Thrown, "smssend\r"},
        SmsFaultCase{"NumberRefused", {{4, kOk}, {5, "error bad number\r\n"}}, 0, SmsEnd::Thrown,
                     "smssend\r+38640123456\r"},
        SmsFaultCase{"TextRefused", {{4, kOk}, {5, kOk}, {6, " Error: no credit\r\n"}}, 0, SmsEnd::TextRefused,
                     "smssend\r+38640123456\rPozdrav\r"},
        SmsFaultCase{"IdRefused", {{4, kOk}, {5, kOk}, {6, kOk}, {7, "ERROR id taken\r\n"}}, 0, SmsEnd::IdRefused,
                     "smssend\r+38640123456\rPozdrav\r17\r"},
        // "ERRORS" begins with ERROR too; "OK, no ERROR" does not.
        SmsFaultCase{"OtherWordsAreAnAnswer", {{4, "OK, no ERROR\r\n"}, {5, kOk}, {6, kOk}, {7, kOk}}, 0,
                     SmsEnd::Confirmed, "smssend\r+38640123456\rPozdrav\r17\r"},
        // Bytes without a line end, followed by a pause, answer each of the four lines.
        SmsFaultCase{"SmssendAnsweredWithoutLineEnd", {{4, "OK"}, {5, kOk}, {6, kOk}, {7, kOk}}, 0,
                     SmsEnd::Confirmed, "smssend\r+38640123456\rPozdrav\r17\r"},
        SmsFaultCase{"NumberAnsweredWithoutLineEnd", {{4, kOk}, {5, "OK"}, {6, kOk}, {7, kOk}}, 0,
                     SmsEnd::Confirmed, "smssend\r+38640123456\rPozdrav\r17\r"},
        SmsFaultCase{"TextAnsweredWithoutLineEnd", {{4, kOk}, {5, kOk}, {6, "OK"}, {7, kOk}}, 0,
                     SmsEnd::Confirmed, "smssend\r+38640123456\rPozdrav\r17\r"},
        SmsFaultCase{"IdAnsweredWithoutLineEnd", {{4, kOk}, {5, kOk}, {6, kOk}, {7, "OK 17"}}, 0,
                     SmsEnd::Confirmed, "smssend\r+38640123456\rPozdrav\r17\r"},
        SmsFaultCase{"RefusalWithoutLineEnd", {{4, kOk}, {5, kOk}, {6, "ERROR"}}, 0, SmsEnd::TextRefused,
                     "smssend\r+38640123456\rPozdrav\r"},
        SmsFaultCase{"NumberAnsweredByALoneLineFeed", {{4, kOk}, {5, "\n"}}, 0, SmsEnd::Thrown,
                     "smssend\r+38640123456\r"},
        SmsFaultCase{"TextAnswerInTwoPiecesThenClose",
                     {{4, kOk}, {5, kOk}, {6, "OK\r"}, {6, "\n"}},
                     7,
                     SmsEnd::Unconfirmed,
                     "smssend\r+38640123456\rPozdrav\r17\r"},
        SmsFaultCase{"IdAnsweredWithoutLineEndThenClose",
                     {{4, kOk}, {5, kOk}, {6, kOk}, {7, "OK 1"}},
                     7,
                     SmsEnd::Unconfirmed,
                     "smssend\r+38640123456\rPozdrav\r17\r"},
        SmsFaultCase{"AnswersAsBareCarriageReturns",
                     {{4, "OK\r"}, {5, "OK\r"}, {6, "OK\r"}, {7, "OK 17\r"}},
                     0,
                     SmsEnd::Confirmed,
                     "smssend\r+38640123456\rPozdrav\r17\r"},
        SmsFaultCase{"IdAnsweredThenClosed",
                     {{4, kOk}, {5, kOk}, {6, kOk}, {7, "OK 17\r\n"}},
                     7,
                     SmsEnd::Confirmed,
                     "smssend\r+38640123456\rPozdrav\r17\r"}),
    CaseName());

// An answer without a line end is the whole answer once the gateway pauses, however
// it came: a piece that the pause ends, joined to what came before it.
TEST_F(GatewayLinkTest, AnswerInPiecesWithoutLineEndIsJoinedUntilThePause)
{
    // "K" follows "O" after 10 ms, far inside the 300 ms reply wait, so the two make one answer
    // "OK" to "smssend".
    peer.Reply(4, "O").Reply(4, "K", 10).Reply(5, kOk).Reply(6, kOk).Reply(7, "OK 17");
    GatewayLink& gateway = LoggedInLink(kShort);
    EXPECT_TRUE(gateway.SendSms(QStringLiteral("+38640123456"), QStringLiteral("Pozdrav"), 17).Confirmed());
    // With a wait of 0 and nothing new from the peer, this returns the stored reply: the answer to
    // the ID line, whole and without a line end.
    EXPECT_EQ(gateway.ReadReply(0), QStringLiteral("OK 17"));
}

// A break during the login does not leave OpenAndLogin as an exception. It becomes one warning and
// a false result, and no "exit" follows on the broken connection.
TEST_F(GatewayLinkTest, ConnectionBrokenDuringLoginIsShownAsWarning)
{
    peer.Reply(1, "VT ready\r\n").CloseOn(2);
    EXPECT_FALSE(StartLink().OpenAndLogin(LoginPurpose::ForSending));
    ASSERT_EQ(notifier.warnings.size(), 1);
    EXPECT_EQ(notifier.warnings[0].text, QStringLiteral("Povezava s strežnikom je prekinjena."));
    EXPECT_EQ(WireAfterClose(), "login\r1001\r");
}

struct UnsendableCase {
    const char* name;
    QString number;
    QString text;
};

class UnsendableTextTest : public GatewayLinkTest, public ::testing::WithParamInterface<UnsendableCase> {};

TEST_P(UnsendableTextTest, IsRefusedBeforeAnyLineGoesOut)
{
    GatewayLink& gateway = LoggedInLink();
    EXPECT_THROW(gateway.SendSms(GetParam().number, GetParam().text, 17), GatewayError);
    EXPECT_TRUE(gateway.IsConnected());
    EXPECT_EQ(WireAfterClose(), kLoginForSending + "exit\r");
}

// A carriage return ends a line on the wire, so "Hi\r999" would go out as the text "Hi" and then
// 999 in the place of the ID. In the Windows-1250 case € and … can be encoded; the emoji cannot.
// The last text is one character over kGatewayLineLimit.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnsendableTextTest,
    ::testing::Values(
        UnsendableCase{"CarriageReturnPosingAsIdLine", QStringLiteral("+38640123456"), QStringLiteral("Hi\r999")},
        UnsendableCase{"LineFeed", QStringLiteral("+38640123456"), QStringLiteral("Hi\nexit")},
        UnsendableCase{"NumberWithCarriageReturn", QStringLiteral("+386\rexit"), QStringLiteral("Hi")},
        UnsendableCase{"OutsideWindows1250", QStringLiteral("+38640123456"), QStringLiteral("Cena 5 €… 😀")},
        UnsendableCase{"OverTheLineLimit", QStringLiteral("+38640123456"), QString(kGatewayLineLimit + 1, u'a')}),
    CaseName());

struct StateReplyCase {
    const char* name;
    // Sent one after another, 20 ms apart, all in reply to the second ID line.
    QList<QByteArray> pieces;
    QString expected;
};

class StateReplyTest : public GatewayLinkTest, public ::testing::WithParamInterface<StateReplyCase> {};

TEST_P(StateReplyTest, YieldsTheLineBeforeEnd)
{
    peer.AcceptLogin();
    for (const QByteArray& piece : GetParam().pieces) peer.Reply(6, piece, 20);
    GatewayLink& gateway = StartLink();
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(gateway.QueryState(17), GetParam().expected);
}

// The result is the last line before "END", whatever it holds: "18 2" is returned although 17 was
// asked, and "End" in other letters is an ordinary line. In the case with CR and LF in two
// arrivals, the line feed that opens an arrival belongs to the carriage return before it; counted
// as an empty line, it would replace "17 0" as the line before "END".
INSTANTIATE_TEST_SUITE_P(
    Replies, StateReplyTest,
    ::testing::Values(
        StateReplyCase{"ThreePieces", {"BEGIN\r\n", "17 1\r\n", "END\r\n"}, QStringLiteral("17 1")},
        StateReplyCase{"OnePiece", {"BEGIN\r\n17 1\r\nEND\r\n"}, QStringLiteral("17 1")},
        StateReplyCase{"OnePieceWithCrOnly", {"BEGIN\r17 0\rEND\r"}, QStringLiteral("17 0")},
        StateReplyCase{"SplitAcrossPieces", {"BEGIN\r\nnote\r\n", "18 2\r\nEND\r\n"}, QStringLiteral("18 2")},
        StateReplyCase{"StateLineCutAfterItsBlank", {"BEGIN\r\n17 ", "1\r\n", "END\r\n"}, QStringLiteral("17 1")},
        StateReplyCase{"StateLineCutInsideTheId", {"BEGIN\r\n1", "7 2\r\nEND\r\n"}, QStringLiteral("17 2")},
        StateReplyCase{"EndCutInTwo", {"BEGIN\r\n17 1\r\nEN", "D\r\n"}, QStringLiteral("17 1")},
        StateReplyCase{"CrAndLfInTwoArrivals", {"BEGIN\r", "\n17 0\r", "\nEND\r", "\n"}, QStringLiteral("17 0")},
        StateReplyCase{"EndFirst", {"END\r\n"}, QString()},
        StateReplyCase{"EndInOtherLetterCaseReadsOn", {"17 1\r\nEnd\r\n", "END\r\n"}, QStringLiteral("End")}),
    CaseName());

// A gateway that sends its pieces without line ends, each after a pause longer than
// a reply wait: each pause ends a line.
TEST_F(GatewayLinkTest, PiecesWithoutLineEndsAreLinesOncePausesEndThem)
{
    peer.AcceptLogin().Reply(6, "BEGIN").Reply(6, "17 2", 800).Reply(6, "END", 800);
    // The 300 ms reply wait is shorter than the 800 ms gaps, so each gap ends a line. The 5000 ms
    // state wait is longer, so the query does not give up in between. Joined, the pieces would
    // read "BEGIN17 2END" and hold no "END" line.
    GatewayLink& gateway = StartLink(GatewayTimings{300, 5000, 5000});
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(gateway.QueryState(17), QStringLiteral("17 2"));
}

// Bytes that come while the ID lines are still going out belong to the answer: a
// link that read a reply between the three lines would lose them and see only "END".
TEST_F(GatewayLinkTest, StateLinesGoOutWithoutAReadBetweenThem)
{
    peer.AcceptLogin().Reply(4, "BEGIN\r\n17 1\r\n").Reply(6, "END\r\n");
    GatewayLink& gateway = StartLink();
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(gateway.QueryState(17), QStringLiteral("17 1"));
    EXPECT_EQ(WireAfterClose(), kLoginForQueries + "smsstat\r17\r17\rexit\r");
}

// The state line has arrived but "END" has not, so "17 1" must not be returned. The link then
// counts as disconnected, and a further query throws instead of waiting.
TEST_F(GatewayLinkTest, StateReplyCutByAClosedConnectionIsAnError)
{
    peer.AcceptLogin().Reply(6, "BEGIN\r\n17 1\r\n").CloseOn(6);
    GatewayLink& gateway = StartLink();
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    try {
        gateway.QueryState(17);
        FAIL() << "a closed connection gave an answer";
    } catch (const GatewayError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Povezava s strežnikom je prekinjena."));
    }
    EXPECT_FALSE(gateway.IsConnected());
    EXPECT_THROW(gateway.QueryState(18), GatewayError);
    EXPECT_EQ(WireAfterClose(), kLoginForQueries + "smsstat\r17\r17\r");
}

TEST_F(GatewayLinkTest, PreviousEndNeverEndsTheNextQuery)
{
    peer.AcceptLogin()
        .Reply(6, "BEGIN\r\n17 1\r\nEND\r\n")
        .Reply(9, "BEGIN\r\n", 20)
        .Reply(9, "18 2\r\n", 20)
        .Reply(9, "END\r\n", 20);
    GatewayLink& gateway = StartLink();
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_EQ(gateway.QueryState(17), QStringLiteral("17 1"));
    EXPECT_EQ(gateway.QueryState(18), QStringLiteral("18 2"));
}

// "BEGIN" alone comes, and the 300 ms state wait then runs out. Unlike a close, this leaves the
// connection open: "exit" still goes out, and the error names the ID asked for.
TEST_F(GatewayLinkTest, SilentStateWaitEndsTheQueryWithAnError)
{
    peer.AcceptLogin().Reply(6, "BEGIN\r\n");
    GatewayLink& gateway = StartLink(kShort);
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    try {
        gateway.QueryState(17);
        FAIL() << "a silent gateway gave an answer";
    } catch (const GatewayError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("17")));
    }
    EXPECT_TRUE(gateway.IsConnected());
    EXPECT_EQ(WireAfterClose(), kLoginForQueries + "smsstat\r17\r17\rexit\r");
}

// The lines keep coming but none is "END", so the query must end in an error and not return the
// last "BEGIN" as a state.
TEST_F(GatewayLinkTest, StateReplyOfHundredLinesWithoutEndIsAnError)
{
    QByteArray lines;
    for (int i = 0; i < 100; ++i) lines += "BEGIN\r\n";
    peer.AcceptLogin().Reply(6, lines);
    GatewayLink& gateway = StartLink();
    ASSERT_TRUE(gateway.OpenAndLogin(LoginPurpose::ForQueries));
    EXPECT_THROW(gateway.QueryState(17), GatewayError);
}

} // namespace
