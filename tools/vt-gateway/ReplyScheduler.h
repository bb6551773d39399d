#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <deque>

class QTcpSocket;

// What the gateway does to every reply before it goes out.
struct ReplyStyle {
    int delayMs = 0;      // wait before a reply
    int splitMs = -1;     // below 0: whole; else two pieces, MS apart
    bool garbage = false; // random bytes instead of the reply
};

// Sends a connection's replies in order, each piece at its time, so delayed,
// split and spaced pieces never overtake one another.
class ReplyScheduler : public QObject {
    Q_OBJECT
public:
    ReplyScheduler(QTcpSocket& socket, ReplyStyle style, QObject* parent = nullptr);

    // Pieces go gapMs apart, after the pieces already waiting.
    void Send(const QList<QByteArray>& pieces, int gapMs = 0);
    // One reply pauseMs after those already waiting: pauses add up.
    void SendAfterPause(const QByteArray& reply, int pauseMs);
    // Bytes not yet handed to the connection.
    qint64 WaitingBytes() const { return m_waitingBytes; }
    // Closes the connection once everything waiting has gone out.
    void CloseWhenSent();

private:
    struct DuePiece {
        qint64 atMs;
        QByteArray bytes;
    };

    void Schedule(qint64 atMs, const QList<QByteArray>& pieces, int gapMs);
    void Queue(qint64 atMs, const QByteArray& bytes);
    void SendDuePieces();
    static QByteArray Garbage();

    QTcpSocket& m_socket;
    ReplyStyle m_style;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::deque<DuePiece> m_waiting;
    qint64 m_waitingBytes = 0;
    qint64 m_lastDueMs = 0;
    bool m_closeWhenSent = false;
};
