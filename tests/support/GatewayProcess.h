#pragma once

#include "StoredMessage.h"
#include "gateway/GatewaySettings.h"

#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The built vt-gateway, listening on 127.0.0.1 at a free port, for end-to-end
// tests and benchmarks:
//
//     GatewayProcess gateway({"--state-delay-ms", "0"});
//     GatewayLink link(gateway.Settings(), notifier);
//     ...
//     EXPECT_EQ(gateway.ReceivedMessages().at(0).text, "Pozdravljeni");
//
// It knows the account kAccount with the key kKey from an accounts file of its
// own, and keeps its messages in a store file of its own, unless the arguments
// name others with "--accounts" or "--store".
class GatewayProcess {
public:
    static constexpr qint32 kAccount = 1001;
    static constexpr const char* kKey = "demo-key";

    // Starts it with the given further options (see vt-gateway --help) and waits
    // until it accepts connections; throws std::runtime_error when it does not.
    explicit GatewayProcess(const QStringList& extraArguments = {});
    ~GatewayProcess();
    GatewayProcess(const GatewayProcess&) = delete;
    GatewayProcess& operator=(const GatewayProcess&) = delete;

    static QString Address() { return QStringLiteral("127.0.0.1"); }
    quint16 Port() const { return m_port; }
    // Address, port, kAccount and kKey: the settings of a client that may log in.
    GatewaySettings Settings() const;
    // Writes Settings() as veltrano.ini at iniPath.
    void WriteSettings(const QString& iniPath) const;

    QString StorePath() const { return m_storePath; }
    qint64 ProcessId() const { return m_process.processId(); }
    // Every message handed over so far, in the order received, read from the store.
    QList<StoredMessage> ReceivedMessages() const;

    // Ends the process (the destructor does so too); the store stays.
    void Stop();
    // What it wrote to its error output so far.
    QString ErrorOutput();

private:
    void WaitUntilListening();

    QTemporaryDir m_folder;
    QString m_storePath;
    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_errorOutput;
};
