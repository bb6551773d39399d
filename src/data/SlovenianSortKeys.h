#pragma once

#include <QCollator>
#include <QString>
#include <unordered_map>

// Sort keys in the order of COLLATE SLOVENIAN. A text is converted once, however
// often it is compared, and texts that repeat (years, divisions, common names)
// share one key.
class SlovenianSortKeys {
public:
    SlovenianSortKeys();

    const QCollatorSortKey& KeyOf(const QString& text);

private:
    QCollator m_collator;
    std::unordered_map<QString, QCollatorSortKey> m_keys;
};
