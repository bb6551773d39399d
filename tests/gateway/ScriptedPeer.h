#pragma once

#include "gateway/GatewaySettings.h"

#include <QByteArray>
#include <QList>
#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <thread>

// A gateway played from a script, for tests of the exact bytes on the wire. It
// listens on 127.0.0.1 at a free port and serves one connection in a thread of
// its own (the link blocks the test's thread), recording every byte it receives.
// Lines are counted by their CR, from 1.
class ScriptedPeer {
public:
    static constexpr qint32 kAccount = 1001;
    static constexpr const char* kKey = "demo-key";
    // With kKey and kAccount this challenge is answered 1833272108 (sending) or
    // 1475192778 (queries).
    static constexpr const char* kChallenge = "583920147";

    ScriptedPeer();
    ~ScriptedPeer();

    // When line lineNumber has come, wait pauseMs and send bytes.
    ScriptedPeer& Reply(int lineNumber, const QByteArray& bytes, int pauseMs = 0);
    // When line lineNumber has come, close the connection (after any reply).
    ScriptedPeer& CloseOn(int lineNumber);
    // Greeting, kChallenge and "true" for the three login lines.
    ScriptedPeer& AcceptLogin();

    // Starts listening; the script is fixed from here on.
    void Start();
    quint16 Port() const { return m_port; }
    GatewaySettings Settings() const;

    // Everything received so far.
    QByteArray ReceivedSoFar() const;
    // Everything received once the client has closed (or after waitMs).
    QByteArray ReceivedWhenClosed(int waitMs = 5000);

private:
    struct Action {
        QByteArray bytes;
        int pauseMs = 0;
        bool close = false;
    };

    void Serve(std::promise<quint16>& listening);
    void PauseUnlessStopped(int pauseMs) const;

    std::multimap<int, Action> m_script;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_closed;
    bool m_done = false;
    QByteArray m_received;
};
