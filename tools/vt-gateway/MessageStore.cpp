#include "MessageStore.h"

#include "StoreRecord.h"

#include <QSaveFile>
#include <cstdio>

MessageStore::MessageStore(QString path) : m_path(std::move(path)), m_journal(m_path)
{
}

bool MessageStore::Open(QString* error)
{
    for (const StoredMessage& message : ReadStoreFile(m_path)) Keep(message);
    if (!Rewrite(error)) return false;
    if (!m_journal.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = QStringLiteral("cannot append to the store %1: %2").arg(m_path, m_journal.errorString());
        return false;
    }
    return true;
}

qint64 MessageStore::Add(qint32 account, const QString& number, const QString& text, int state)
{
    StoredMessage message;
    message.serial = m_nextSerial;
    message.account = account;
    message.state = state;
    message.received = QDateTime::currentDateTime();
    message.number = number;
    message.text = text;
    Keep(message);
    Append(message);
    return message.serial;
}

void MessageStore::SetId(qint64 serial, qint32 id)
{
    auto found = m_messages.find(serial);
    if (found == m_messages.end()) return;
    found->id = id;
    m_latestById.insert({found->account, id}, serial);
    Append(*found);
}

void MessageStore::SetState(qint64 serial, int state)
{
    auto found = m_messages.find(serial);
    if (found == m_messages.end() || found->state == state) return;
    found->state = state;
    Append(*found);
}

const StoredMessage* MessageStore::Find(qint64 serial) const
{
    auto found = m_messages.constFind(serial);
    return found == m_messages.constEnd() ? nullptr : &*found;
}

const StoredMessage* MessageStore::Latest(qint32 account, qint32 id) const
{
    auto serial = m_latestById.constFind({account, id});
    return serial == m_latestById.constEnd() ? nullptr : Find(*serial);
}

QList<StoredMessage> MessageStore::Messages() const
{
    return m_messages.values();
}

void MessageStore::Keep(const StoredMessage& message)
{
    m_messages.insert(message.serial, message);
    if (message.id) m_latestById.insert({message.account, *message.id}, message.serial);
    m_nextSerial = std::max(m_nextSerial, message.serial + 1);
}

void MessageStore::Append(const StoredMessage& message)
{
    // A full disk must not stop the gateway; the message stays in memory.
    const QByteArray record = FormatStoreRecord(message);
    if (m_journal.write(record) != record.size() || !m_journal.flush())
        std::fprintf(stderr, "vt-gateway: cannot write to the store %s\n", qPrintable(m_path));
}

bool MessageStore::Rewrite(QString* error)
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write the store %1: %2").arg(m_path, file.errorString());
        return false;
    }
    file.write("# vt-gateway store: serial, account, id, state, received, number, text\n");
    for (const StoredMessage& message : std::as_const(m_messages)) file.write(FormatStoreRecord(message));
    if (!file.commit()) {
        *error = QStringLiteral("cannot write the store %1: %2").arg(m_path, file.errorString());
        return false;
    }
    return true;
}
