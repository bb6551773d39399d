#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The accounts the gateway knows, each with its handshake key. Keys come from
// a file only, never from the command line, where every user could read them.
class AccountBook {
public:
    // A file whose section [accounts] holds ID=KEY lines; a key is read exactly
    // as written after its "=" (see IniText).
    bool LoadFile(const QString& path, QString* error);
    void Add(qint32 account, const QString& key);

    std::optional<QString> KeyOf(qint32 account) const;
    bool IsEmpty() const { return m_keys.isEmpty(); }

private:
    QHash<qint32, QString> m_keys;
};
