#pragma once

#include <QString>

// A server database as the user types it in: host, port, database and user. Its
// libpq URI carries each value percent-encoded and never a password.
struct ServerAddress {
    static constexpr int kDefaultPort = 5432;

    QString host;     // a name, an IPv4 or IPv6 address, or a Unix socket's folder
    QString port;     // as typed; empty is kDefaultPort
    QString database;
    QString user;     // empty: the computer's user name, as libpq takes it

    // What is wrong with the values, in words for the user; empty when they are sound.
    QString Problem() const;
    // postgresql://USER@HOST:PORT/DATABASE
    QString Uri() const;
};
