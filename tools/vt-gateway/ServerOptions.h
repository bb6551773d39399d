#pragma once

#include <QHostAddress>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

struct ParsedArguments;

// How vt-gateway was started: where it listens, whom it knows, where it keeps
// its messages, and which failures it plays.
struct ServerOptions {
    QHostAddress listenAddress = QHostAddress::LocalHost;
    quint16 listenPort = 30000;
    QString accountsFile;
    QString storeFile = QStringLiteral("vt-gateway-store.txt");

    int stateDelayMs = 3000;
    QSet<QString> unreachableNumbers;
    bool stateInOnePiece = false;
    int pieceGapMs = 5;

    // What one client may take of the gateway.
    int idleTimeoutMs = 120000;
    // A client waits at most a second for each of its login's three replies, so an
    // honest login, even with a slow reply, a refused key or two and this
    // simulator's own delays, is over well within it.
    int loginTimeoutMs = 10000;
    int maxConnections = 64;
    int refusalDelayMs = 500;

    bool refuseLogins = false;
    bool challengeOnLogin = false;
    int silentAfterLines = -1; // below 0: never
    int closeAfterLines = -1;  // below 0: never
    int splitRepliesMs = -1;   // below 0: replies go whole
    int delayMs = 0;
    bool garbage = false;

    static ParsedArguments Parse(const QStringList& arguments);
};

// The options, the help text (when --help was given) or an error.
struct ParsedArguments {
    std::optional<ServerOptions> options;
    QString helpText;
    QString error;
};
