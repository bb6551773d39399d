/*
 * Turns replies into timed chunks in one queue and lets a single-shot timer drain it to the
 * socket. Send and SendAfterPause work out a start time, Schedule cuts the reply up, and Queue
 * appends and records the last due time, from which the next reply starts. SendDuePieces writes
 * what is due and sets the timer for the front chunk. Times are milliseconds on the clock started
 * in the constructor.
 */
#include "ReplyScheduler.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <algorithm>

ReplyScheduler::ReplyScheduler(QTcpSocket& socket, ReplyStyle style, QObject* parent)
    : QObject(parent), m_socket(socket), m_style(style)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ReplyScheduler::SendDuePieces);
}

void ReplyScheduler::Send(const QList<QByteArray>& pieces, int gapMs)
{
    // The later of the two times keeps the order: at 100 with a delay of 50 and a last piece due
    // at 200, this reply starts at 200, not 150.
    Schedule(std::max(m_clock.elapsed() + m_style.delayMs, m_lastDueMs), pieces, gapMs);
}

void ReplyScheduler::SendAfterPause(const QByteArray& reply, int pauseMs)
{
    Schedule(std::max(m_clock.elapsed() + m_style.delayMs, m_lastDueMs) + pauseMs, {reply}, 0);
}

void ReplyScheduler::Schedule(qint64 atMs, const QList<QByteArray>& pieces, int gapMs)
{
    for (const QByteArray& piece : pieces) {
        const QByteArray bytes = m_style.garbage ? Garbage() : piece;
        if (m_style.splitMs < 0 || bytes.size() < 2) {
            Queue(atMs, bytes);
        } else {
            const qsizetype half = bytes.size() / 2;
            Queue(atMs, bytes.left(half));
            Queue(atMs + m_style.splitMs, bytes.mid(half));
        }
        // Counts from the second half, if there was one: with splitMs 20 and gapMs 5, a piece at
        // 100 goes out at 100 and 120, and the next starts at 125.
        atMs = m_lastDueMs + gapMs;
    }
    SendDuePieces();
}

void ReplyScheduler::CloseWhenSent()
{
    m_closeWhenSent = true;
    SendDuePieces();
}

void ReplyScheduler::Queue(qint64 atMs, const QByteArray& bytes)
{
    m_waiting.push_back({atMs, bytes});
    m_waitingBytes += bytes.size();
    m_lastDueMs = atMs;
}

void ReplyScheduler::SendDuePieces()
{
    // Once the connection is gone the queue can't be delivered, so it is dropped and the timer
    // stays unset.
    if (m_socket.state() != QAbstractSocket::ConnectedState) {
        m_waiting.clear();
        m_waitingBytes = 0;
        return;
    }
    const qint64 nowMs = m_clock.elapsed();
    while (!m_waiting.empty() && m_waiting.front().atMs <= nowMs) {
        m_socket.write(m_waiting.front().bytes);
        m_waitingBytes -= m_waiting.front().bytes.size();
        m_waiting.pop_front();
    }
    // Out now, not when the event loop next looks, so pieces keep their times.
    m_socket.flush();
    if (!m_waiting.empty()) {
        m_timer.start(int(m_waiting.front().atMs - nowMs));
        return;
    }
    // Qt still writes out what its own buffer holds before it closes.
    if (m_closeWhenSent) m_socket.disconnectFromHost();
}

QByteArray ReplyScheduler::Garbage()
{
    // Anything but digits and line ends, so that it never reads as a number.
    static const QByteArray kAlphabet = QByteArrayLiteral("!#$%&*?@ABCXYZabcxyz~\x01\x07\x7f\x80\x9a\xe8\xfe\xff");
    QByteArray bytes;
    // The upper bound is exclusive: 4 to 39 bytes, then CR LF.
    const int length = QRandomGenerator::global()->bounded(4, 40);
    for (int i = 0; i < length; ++i) bytes += kAlphabet[QRandomGenerator::global()->bounded(int(kAlphabet.size()))];
    return bytes + "\r\n";
}
