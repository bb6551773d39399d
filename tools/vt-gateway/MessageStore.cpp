/*
 * Keeps messages in memory and mirrors them in a text file where each change is appended as a
 * complete new record. On reading, the last record of a serial wins, and Open rewrites the file
 * without the outdated ones before appending starts. Open must succeed before messages are added,
 * since it finds the next free serial and opens the journal. Lines that cannot be parsed are
 * carried over unchanged.
 */
#include "MessageStore.h"

#include "StoreRecord.h"

#include <QSaveFile>
#include <algorithm>
#include <cstdio>

// m_journal is built from m_path, because path has been moved from by then.
MessageStore::MessageStore(QString path) : m_path(std::move(path)), m_journal(m_path) {}

bool MessageStore::Open(QString* error)
{
    // The order matters: Rewrite puts a new file in place of the old one, so a journal opened
    // earlier could go on writing to the replaced file.
    if (!ReadFile(error) || !Rewrite(error)) return false;
    if (!m_journal.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = QStringLiteral("v shrambo %1 ni mogoče dopisovati: %2").arg(m_path, m_journal.errorString());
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
    // Keep also moves m_nextSerial past this serial, so the next message gets a new one.
    Keep(message);
    Append(message);
    return message.serial;
}

void MessageStore::SetId(qint64 serial, qint32 id)
{
    auto found = m_messages.find(serial);
    if (found == m_messages.end()) return;
    found->id = id;
    // An ID used again by the same account now points to this message; the older one can still be
    // found by its serial.
    m_latestById.insert({found->account, id}, serial);
    Append(*found);
}

void MessageStore::SetState(qint64 serial, int state)
{
    auto found = m_messages.find(serial);
    // An unchanged state writes no record, so the journal does not grow for nothing.
    if (found == m_messages.end() || found->state == state) return;
    found->state = state;
    Append(*found);
}

const StoredMessage* MessageStore::Find(qint64 serial) const
{
    auto found = m_messages.constFind(serial);
    // Points into the store's own container, so use it before the store changes and do not keep
    // it.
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

bool MessageStore::ReadFile(QString* error)
{
    QFile file(m_path);
    if (!file.exists()) return true;
    // A store that cannot be read is never rewritten empty.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("shrambe %1 ni mogoče prebrati: %2").arg(m_path, file.errorString());
        return false;
    }
    QList<QByteArray> lines = file.readAll().split('\n');
    // The line end after the last record leaves an empty piece. If it stayed, each rewrite would
    // add a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // The index of each serial's last record: the one line of it that is kept.
    QHash<qint64, qsizetype> lastRecord;
    QList<std::optional<qint64>> serialOfLine(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty() || line.startsWith('#')) continue;
        if (const std::optional<StoredMessage> message = ParseStoreRecord(line)) {
            Keep(*message);
            serialOfLine[i] = message->serial;
            lastRecord.insert(message->serial, i);
        } else {
            KeepUnreadable(int(i + 1), line);
        }
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!serialOfLine[i] || lastRecord.value(*serialOfLine[i]) == i) m_keptLines.append(lines[i]);
    return true;
}

// Someone may mend it by hand; it keeps its place in the file and its serial stays taken.
void MessageStore::KeepUnreadable(int lineNumber, const QByteArray& line)
{
    std::fprintf(stderr, "vt-gateway: v shrambi %s vrstica %d ni zapis, ki bi ga znal prebrati; ostane, kakršna je\n",
                 qPrintable(m_path), lineNumber);
    bool isNumber = false;
    // The serial is what stands before the first tab. A damaged line that starts with 12 makes 13
    // the lowest serial given out next, so no new message shares its number.
    const qint64 serial = line.left(line.indexOf('\t')).toLongLong(&isNumber);
    if (isNumber) m_nextSerial = std::max(m_nextSerial, serial + 1);
}

void MessageStore::Keep(const StoredMessage& message)
{
    m_messages.insert(message.serial, message);
    if (message.id) m_latestById.insert({message.account, *message.id}, message.serial);
    // Records may come in any order: after serials 9 and 5 the next one is still 10.
    m_nextSerial = std::max(m_nextSerial, message.serial + 1);
}

void MessageStore::Append(const StoredMessage& message)
{
    // A full disk must not stop the gateway; the message stays in memory.
    const QByteArray record = FormatStoreRecord(message);
    // flush hands the record to the system at once, so it does not wait in this program's buffer
    // and get lost if the gateway ends abruptly.
    if (m_journal.write(record) != record.size() || !m_journal.flush())
        std::fprintf(stderr, "vt-gateway: v shrambo %s ni mogoče pisati\n", qPrintable(m_path));
}

bool MessageStore::Rewrite(QString* error)
{
    // QSaveFile writes to a temporary file and replaces the store only in commit, so a failure on
    // the way leaves the old store as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("shrambe %1 ni mogoče zapisati: %2").arg(m_path, file.errorString());
        return false;
    }
    const QByteArray header = "# vt-gateway store: serial, account, id, state, received, number, text";
    // The header of an earlier run is among the kept lines, as it starts with "#". Without this
    // test each start would add another.
    if (m_keptLines.isEmpty() || m_keptLines.first() != header) file.write(header + '\n');
    for (const QByteArray& line : std::as_const(m_keptLines)) file.write(line + '\n');
    // commit also fails if one of the writes above did, which is why they are not checked one by
    // one.
    if (!file.commit()) {
        *error = QStringLiteral("shrambe %1 ni mogoče zapisati: %2").arg(m_path, file.errorString());
        return false;
    }
    return true;
}
