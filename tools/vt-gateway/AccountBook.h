#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The accounts the gateway knows, each with its handshake key.
class AccountBook {
public:
    // An INI file whose section [accounts] holds ID=KEY lines.
    bool LoadFile(const QString& path, QString* error);
    // "ID=KEY", as given on the command line.
    bool AddEntry(const QString& entry, QString* error);
    void Add(qint32 account, const QString& key);

    std::optional<QString> KeyOf(qint32 account) const;
    bool IsEmpty() const { return m_keys.isEmpty(); }

private:
    QHash<qint32, QString> m_keys;
};
