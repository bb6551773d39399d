#pragma once

#include "gateway/GatewaySettingsText.h"

#include <QString>

class GatewayNotifier;

// Where the gateway is and who we are to it, from section [gateway] of
// veltrano.ini beside the database. Every value is read exactly as written after
// the "=" of its line (see IniText): a key may hold ";", ",", "\" or "=". The
// handshake key is a secret: it is never shown, logged or written anywhere but
// that file, which only its owner may read.
struct GatewaySettings {
    QString gatewayAddress;
    quint16 gatewayPort = 30000;
    qint32 accountIdentifier = 0;
    QString handshakeKey;

    // veltrano.ini in the database file's folder.
    static QString PathBeside(const QString& databasePath);
    // veltrano.ini in folder: beside a database file, or this computer's data folder for a server.
    static QString PathIn(const QString& folder);
    // Throws GatewayError with a Slovenian message naming the file and the setting
    // that is missing or malformed. A file that others may read is still used,
    // but the notifier warns of it, naming the file and the cure.
    static GatewaySettings Load(const QString& iniPath, GatewayNotifier& notifier);
    // What the file holds, for editing: a missing file or setting reads as empty
    // (the port as 30000), a malformed one as written. Throws GatewayError when the
    // file cannot be read.
    static GatewaySettingsText ReadForEditing(const QString& iniPath);
    // Settings from typed text, under the rules Load reads the file by; throws
    // GatewayError naming the first field that is empty or malformed.
    static GatewaySettings FromText(const GatewaySettingsText& text);
    // Writes the file readable and writable by its owner only; every other line
    // of it stays as it was.
    void Save(const QString& iniPath) const;
};
