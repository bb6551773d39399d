#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>

class QWidget;
class SentLog;

// The overview's timed loops, the same on the file and on the server: the
// program's window, and the bare floor given its backend's reads.

// A number as staff type it into the search, and the pattern the program makes of it.
extern const QString kSearchedNumber;
extern const QByteArray kSearchPattern;

// Shown and painted: its first paint of the list, not only its frame.
void SettleWindow(QWidget& window, benchmark::State& state);

// The window made once, as the start-up makes it; every showing reads the log anew.
void TimeOverviewShowings(SentLog& log, benchmark::State& state);
// A number given to the search of the window just shown; shown anew between rounds,
// so that the names it learnt go with it, as when the staff open it to search.
void TimeOverviewSearches(SentLog& log, benchmark::State& state);

// The floor's reads: a page (search: a LIKE pattern, or empty for the first page)
// read, named and formatted; and the reading written to the record of processing.
using BarePageRead = std::function<QStringList(const QByteArray& search)>;
using BareReadingRecord = std::function<void(int lines)>;

void TimeBareOverviewShowings(const BarePageRead& readPage, const BareReadingRecord& record,
                              benchmark::State& state);
void TimeBareOverviewSearches(const BarePageRead& readPage, const BareReadingRecord& record,
                              benchmark::State& state);
