/*
 * Caches collator sort keys by text; returned references survive later insertions, because
 * unordered_map does not move its elements when it rehashes.
 */
#include "data/SlovenianSortKeys.h"

#include "data/SlovenianCollation.h"

SlovenianSortKeys::SlovenianSortKeys() : m_collator(SlovenianCollator()) {}

const QCollatorSortKey& SlovenianSortKeys::KeyOf(const QString& text)
{
    auto found = m_keys.find(text);
    if (found == m_keys.end()) found = m_keys.emplace(text, m_collator.sortKey(text)).first;
    return found->second;
}
