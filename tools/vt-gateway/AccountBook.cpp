#include "AccountBook.h"

#include "text/DecimalText.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

bool AccountBook::LoadFile(const QString& path, QString* error)
{
    if (!QFile::exists(path)) {
        *error = QStringLiteral("the accounts file %1 does not exist").arg(path);
        return false;
    }
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        *error = QStringLiteral("the accounts file %1 cannot be read").arg(path);
        return false;
    }
    file.beginGroup(QStringLiteral("accounts"));
    for (const QString& name : file.childKeys()) {
        const auto account = ParseDecimal32(QStringView(name));
        const QVariant value = file.value(name);
        // An unquoted key with commas reads as a list; it was one text in the file.
        const QString key = value.metaType().id() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                            : value.toString();
        if (!account || key.isEmpty()) {
            *error = QStringLiteral("the accounts file %1 has an entry that is not ID=KEY: %2").arg(path, name);
            return false;
        }
        Add(*account, key);
    }
    return true;
}

bool AccountBook::AddEntry(const QString& entry, QString* error)
{
    const qsizetype equals = entry.indexOf(QLatin1Char('='));
    const auto account = equals < 0 ? std::nullopt : ParseDecimal32(QStringView(entry).left(equals));
    if (!account || equals + 1 == entry.size()) {
        *error = QStringLiteral("--account takes ID=KEY");
        return false;
    }
    Add(*account, entry.mid(equals + 1));
    return true;
}

void AccountBook::Add(qint32 account, const QString& key)
{
    m_keys.insert(account, key);
}

std::optional<QString> AccountBook::KeyOf(qint32 account) const
{
    auto found = m_keys.constFind(account);
    if (found == m_keys.constEnd()) return std::nullopt;
    return *found;
}
