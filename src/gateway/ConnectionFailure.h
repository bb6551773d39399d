#pragma once

#include <QAbstractSocket>
#include <QString>

// The warning of a connect that failed: the words every user knows, then where the
// program tried to connect, why it did not succeed, and where those settings are
// changed.
QString ConnectionFailureText(const QString& address, quint16 port, QAbstractSocket::SocketError error);
