/*
 * Keeps the default-mode count between calls; a count for ticked kinds is worked out afresh.
 */
#include "compose/RecipientCounter.h"

#include "compose/SendState.h"

int RecipientCounter::Count(const RecipientChoice& choice)
{
    if (!choice.defaultMode) return RecipientCount(m_podatki, choice);
    if (!m_storedFlagCount) m_storedFlagCount = RecipientCount(m_podatki, choice);
    return *m_storedFlagCount;
}
