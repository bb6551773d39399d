#pragma once

#include "StoredMessage.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

// The messages the gateway was handed, kept in memory and in a store file (see
// StoreRecord.h) so that they survive a restart. Each change is appended to the
// file at once; opening the store rewrites it with the last record of each message,
// every line byte for byte as it stood, in the file's order. A line it cannot read
// is reported and kept as it stands, never erased; so are comments.
class MessageStore {
public:
    explicit MessageStore(QString path);

    // Reads the file (a missing one is a new, empty store) and opens it for appending.
    bool Open(QString* error);

    qint64 Add(qint32 account, const QString& number, const QString& text, int state);
    void SetId(qint64 serial, qint32 id);
    void SetState(qint64 serial, int state);

    const StoredMessage* Find(qint64 serial) const;
    // The newest message with this ID among the account's messages.
    const StoredMessage* Latest(qint32 account, qint32 id) const;
    QList<StoredMessage> Messages() const;

private:
    using AccountAndId = QPair<qint32, qint32>;

    bool ReadFile(QString* error);
    void KeepUnreadable(int lineNumber, const QByteArray& line);
    void Keep(const StoredMessage& message);
    void Append(const StoredMessage& message);
    bool Rewrite(QString* error);

    QString m_path;
    QFile m_journal;
    QMap<qint64, StoredMessage> m_messages;
    // The lines the rewrite keeps, in the file's order: comments, lines that are not
    // records, and the last record of each serial, each as it stood.
    QList<QByteArray> m_keptLines;
    QHash<AccountAndId, qint64> m_latestById;
    qint64 m_nextSerial = 1;
};
