#include "ServerOptions.h"

#include "text/DecimalText.h"

#include <QCommandLineParser>

namespace {

struct Parser {
    QCommandLineParser parser;
    QString error;

    std::optional<int> Count(const QString& name, int lowest)
    {
        if (!parser.isSet(name)) return std::nullopt;
        const auto value = ParseDecimal32(QStringView(parser.value(name)));
        if (!value || *value < lowest) {
            error = QStringLiteral("--%1 takes a whole number of at least %2").arg(name).arg(lowest);
            return std::nullopt;
        }
        return *value;
    }

    void ReadCount(const QString& name, int lowest, int& into)
    {
        if (const auto value = Count(name, lowest)) into = *value;
    }
};

void AddOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("A gateway simulator for Veltrano: it speaks the server side of the gateway protocol\n"
                       "(docs/gateway-protocol.md), keeps the messages it is handed in its store file, and\n"
                       "can play every failure a client must survive."));
    parser.addOptions({
        {QStringLiteral("help"), QStringLiteral("Show this help and exit.")},
        {QStringLiteral("listen"),
         QStringLiteral("Listen on ADDRESS:PORT (port 0 picks a free one). Default 127.0.0.1:30000."),
         QStringLiteral("ADDRESS:PORT")},
        {QStringLiteral("accounts"),
         QStringLiteral("File whose section [accounts] holds ID=KEY lines (readable by its owner only)."),
         QStringLiteral("FILE")},
        {QStringLiteral("store"),
         QStringLiteral("File that keeps the messages across restarts. Default vt-gateway-store.txt."),
         QStringLiteral("FILE")},
        {QStringLiteral("state-delay-ms"), QStringLiteral("Time before a message leaves state 0. Default 3000."),
         QStringLiteral("MS")},
        {QStringLiteral("unreachable"),
         QStringLiteral("Messages to this number end in state 2 (may be repeated, or comma-separated)."),
         QStringLiteral("NUMBER")},
        {QStringLiteral("state-in-one-piece"),
         QStringLiteral("Send the state reply (BEGIN, ID and state, END) as one piece.")},
        {QStringLiteral("piece-gap-ms"), QStringLiteral("Pause between the pieces of the state reply. Default 5."),
         QStringLiteral("MS")},
        {QStringLiteral("refuse-logins"), QStringLiteral("Refuse every login.")},
        {QStringLiteral("challenge-on-login"),
         QStringLiteral("Send the challenge in reply to \"login\" and nothing after the identifier.")},
        {QStringLiteral("silent-after"), QStringLiteral("Answer the first N lines of a connection, then nothing."),
         QStringLiteral("N")},
        {QStringLiteral("close-after"), QStringLiteral("Answer the first N lines of a connection, then close it."),
         QStringLiteral("N")},
        {QStringLiteral("split-replies"),
         QStringLiteral("Send every reply in two pieces, the second MS after the first."), QStringLiteral("MS")},
        {QStringLiteral("delay-ms"), QStringLiteral("Wait MS before every reply."), QStringLiteral("MS")},
        {QStringLiteral("garbage"), QStringLiteral("Reply to everything with random bytes.")},
        {QStringLiteral("idle-timeout-ms"),
         QStringLiteral("Close a connection that sends nothing for MS. Default 120000."), QStringLiteral("MS")},
        {QStringLiteral("login-timeout-ms"),
         QStringLiteral("Close a connection not logged in MS after it came (or asked to log in again), however "
                        "busy it keeps. Default 10000."),
         QStringLiteral("MS")},
        {QStringLiteral("max-connections"),
         QStringLiteral(
             "Keep at most N connections open; past it one not logged in gives way: the longest idle, or the "
             "one whose login has lasted longest once it has lasted half the login time-out. Default 64."),
         QStringLiteral("N")},
        {QStringLiteral("refusal-delay-ms"), QStringLiteral("Wait MS before answering a refused login. Default 500."),
         QStringLiteral("MS")},
    });
}

bool ReadListen(const QString& text, ServerOptions& options, QString& error)
{
    error = QStringLiteral("--listen takes ADDRESS:PORT, such as 127.0.0.1:30000");
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) return false;
    const std::optional<qint32> port = ParseDecimal32(QStringView(text).mid(colon + 1));
    if (!port || *port < 0 || *port > 65535) return false;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) host = host.mid(1, host.size() - 2);
    const QHostAddress address = host == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost)
                                                                    : QHostAddress(host);
    if (address.isNull()) return false;
    error.clear();
    options.listenAddress = address;
    options.listenPort = quint16(*port);
    return true;
}

} // namespace

ParsedArguments ServerOptions::Parse(const QStringList& arguments)
{
    Parser p;
    AddOptions(p.parser);
    ParsedArguments parsed;
    // Every user of the machine can read a command line: keys never stand on one.
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--account") || argument.startsWith(QLatin1String("--account="))) {
            parsed.error = QStringLiteral("--account is no more: put ID=KEY lines in the [accounts] section of a file "
                                          "readable by its owner only, and give it with --accounts FILE");
            return parsed;
        }
    }
    if (!p.parser.parse(arguments)) {
        parsed.error = p.parser.errorText();
        return parsed;
    }
    if (p.parser.isSet(QStringLiteral("help"))) {
        parsed.helpText = p.parser.helpText();
        return parsed;
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        parsed.error = QStringLiteral("unexpected argument: %1").arg(p.parser.positionalArguments().first());
        return parsed;
    }
    ServerOptions options;
    if (p.parser.isSet(QStringLiteral("listen"))
        && !ReadListen(p.parser.value(QStringLiteral("listen")), options, p.error)) {
        parsed.error = p.error;
        return parsed;
    }
    options.accountsFile = p.parser.value(QStringLiteral("accounts"));
    if (p.parser.isSet(QStringLiteral("store"))) options.storeFile = p.parser.value(QStringLiteral("store"));
    for (const QString& numbers : p.parser.values(QStringLiteral("unreachable")))
        for (const QString& number : numbers.split(QLatin1Char(','), Qt::SkipEmptyParts))
            options.unreachableNumbers.insert(number.trimmed());
    options.stateInOnePiece = p.parser.isSet(QStringLiteral("state-in-one-piece"));
    options.refuseLogins = p.parser.isSet(QStringLiteral("refuse-logins"));
    options.challengeOnLogin = p.parser.isSet(QStringLiteral("challenge-on-login"));
    options.garbage = p.parser.isSet(QStringLiteral("garbage"));
    p.ReadCount(QStringLiteral("state-delay-ms"), 0, options.stateDelayMs);
    p.ReadCount(QStringLiteral("piece-gap-ms"), 0, options.pieceGapMs);
    p.ReadCount(QStringLiteral("silent-after"), 0, options.silentAfterLines);
    p.ReadCount(QStringLiteral("close-after"), 0, options.closeAfterLines);
    p.ReadCount(QStringLiteral("split-replies"), 0, options.splitRepliesMs);
    p.ReadCount(QStringLiteral("delay-ms"), 0, options.delayMs);
    p.ReadCount(QStringLiteral("idle-timeout-ms"), 1, options.idleTimeoutMs);
    p.ReadCount(QStringLiteral("login-timeout-ms"), 1, options.loginTimeoutMs);
    p.ReadCount(QStringLiteral("max-connections"), 1, options.maxConnections);
    p.ReadCount(QStringLiteral("refusal-delay-ms"), 0, options.refusalDelayMs);
    if (!p.error.isEmpty()) {
        parsed.error = p.error;
        return parsed;
    }
    parsed.options = options;
    return parsed;
}
