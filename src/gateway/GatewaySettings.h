#pragma once

#include <QString>

// Where the gateway is and who we are to it, from section [gateway] of
// veltrano.ini beside the database. The handshake key is a secret: it is never
// shown, logged or written anywhere but that file, which only its owner may read.
struct GatewaySettings {
    QString gatewayAddress;
    quint16 gatewayPort = 30000;
    qint32 accountIdentifier = 0;
    QString handshakeKey;

    // Throws GatewayError with a Slovenian message naming the file and the setting
    // that is missing or malformed.
    static GatewaySettings Load(const QString& iniPath);
    // Writes the file readable and writable by its owner only.
    void Save(const QString& iniPath) const;
};
