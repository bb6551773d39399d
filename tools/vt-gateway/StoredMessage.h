#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One message the gateway was handed, as its store keeps it.
struct StoredMessage {
    qint64 serial = 0;        // the gateway's own running number: the message's key in the store
    qint32 account = 0;       // the account that was logged in when the message came
    std::optional<qint32> id; // the client's message ID; none while (or when) no ID line came
    int state = 0;            // 0 handed over, 1 delivered, 2 not delivered
    QDateTime received;       // local time
    QString number;
    QString text;
};
