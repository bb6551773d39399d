#pragma once

#include "compose/EntityLengths.h"

#include <QStringList>

// What start-up shows and counts of the user's recipient list, read in one pass.
struct RecipientListReading {
    // The rows whose student and class exist, in position order: "2.a, Ana Kos".
    QStringList shownRows;
    // Every stored row is shown and the positions run 0 to n-1.
    bool tidy = true;
    // Over the listed students whose record exists, as MeasureEntityLengths gives them.
    EntityLengths entityLengths;
    // Their stored send flags that are set, as the default mode counts recipients.
    int storedFlagCount = 0;
};
