#pragma once

#include <QString>

// What the about box tells: the program's version and licence, the versions of
// the libraries it runs on, and the folder of the database it uses.
struct AboutFacts {
    QString version;
    QString licence;
    QString qtVersion;
    QString sqliteVersion;
    QString databaseFolder;

    // The versions of the libraries loaded now, not of those it was built with.
    static AboutFacts Collect(const QString& databasePath);
};
