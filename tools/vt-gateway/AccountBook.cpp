/*
 * Reads accounts and their keys from an INI file into a hash and looks a key up by its account
 * number. LoadFile stops at the first bad entry and names its line through error; accounts added
 * before it stay in the book, so the result must be checked before the book is used.
 */
#include "AccountBook.h"

#include "text/DecimalText.h"
#include "text/IniText.h"

#include <QFile>

bool AccountBook::LoadFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.exists()) {
        *error = QStringLiteral("datoteke z računi %1 ni").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("datoteke z računi %1 ni mogoče prebrati: %2").arg(path, file.errorString());
        return false;
    }
    const IniText ini(QString::fromUtf8(file.readAll()));
    for (const IniText::Entry& entry : ini.Entries(QStringLiteral("accounts"))) {
        const auto account = ParseDecimal32(QStringView(entry.name));
        // The line number, never the line: it holds a key.
        if (!account || entry.value.isEmpty()) {
            *error = QStringLiteral("v datoteki z računi %1 vrstica %2 ni oblike ID=KLJUČ").arg(path).arg(entry.lineNumber);
            return false;
        }
        Add(*account, entry.value);
    }
    return true;
}

void AccountBook::Add(qint32 account, const QString& key)
{
    // insert replaces, so an account added twice keeps the key added last.
    m_keys.insert(account, key);
}

std::optional<QString> AccountBook::KeyOf(qint32 account) const
{
    auto found = m_keys.constFind(account);
    if (found == m_keys.constEnd()) return std::nullopt;
    return *found;
}
