#pragma once

#include <QString>

class TPodatki;

// What the about box tells: the program's version and licence, the versions of
// the libraries it runs on, and the folder of the database it uses, or the
// database and the server, with a note when the server is not verified.
struct AboutFacts {
    QString version;
    QString licence;
    QString qtVersion;
    QString sqliteVersion;
    QString libpqVersion;    // empty on a file
    QString databaseCaption; // "Mapa baze: " or "Baza: "
    QString databaseFolder;  // the file's folder, or »DB« na strežniku »HOST:PORT«
    QString unverified;      // empty unless the server's certificate is not checked

    // The versions of the libraries loaded now, not of those it was built with.
    static AboutFacts Collect(const TPodatki& podatki);
};
