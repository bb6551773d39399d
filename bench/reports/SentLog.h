#pragma once

#include "TempDatabase.h"

#include <QString>
#include <QStringList>

struct sqlite3;

// A school of 600 students with their parents, and a message log of a given
// length: ten years of 600 messages a week come to some 300,000 lines. Most
// messages went to a number someone has, some to numbers nobody has any more.
class SentLog {
public:
    explicit SentLog(int messages, Backend backend = Backend::File);

    // One log per length (and backend) for the whole run: building one takes longer
    // than its benchmarks.
    static SentLog& OfLength(int messages, Backend backend = Backend::File);

    TempDatabase db;
    int messages;
};

// The first page of the overview read on a plain connection and formatted by hand
// into the same lines (without names): the floor of showing the overview.
QStringList ReadFirstPageBare(sqlite3* connection, int lines);
