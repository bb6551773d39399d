#pragma once

#include "compose/RecipientChoice.h"

#include <optional>

class TPodatki;

// The recipient count that "Pošlji!" waits for. In default mode it is read from the
// stored send flags over the whole list, which changes only with the list or the
// students, not at every keystroke: it is read once and kept until forgotten.
class RecipientCounter {
public:
    explicit RecipientCounter(TPodatki& podatki) : m_podatki(podatki) {}

    int Count(const RecipientChoice& choice);
    // The list or the students' send flags may have changed.
    void Forget() { m_storedFlagCount.reset(); }
    // The default mode's count as read with the list.
    void Remember(int storedFlagCount) { m_storedFlagCount = storedFlagCount; }

private:
    TPodatki& m_podatki;
    std::optional<int> m_storedFlagCount;
};
