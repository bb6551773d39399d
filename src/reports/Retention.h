#pragma once

#include <QDateTime>

class TPodatki;

// How many months the school keeps its sent messages, counted from WhenSent; kept
// in the school's row so that every computer of a server purges by one rule.
inline constexpr int kDefaultKeepMonths = 24;

int KeepMonths(TPodatki& podatki);

// From 1 to 600 months; another number throws UserError. Recorded with the change.
void SetKeepMonths(TPodatki& podatki, int months);

// How many logged messages, whatever their state, were sent before now less the
// months kept: what "Počisti starejša sporočila" asks about.
int CountMessagesToPurge(TPodatki& podatki, const QDateTime& now);

// Deletes those messages with what is kept beside them (the recipient, the test
// mark) and records the purge, in one transaction; returns how many went. Their
// IDs are never given again.
int PurgeOlderMessages(TPodatki& podatki, const QDateTime& now);
