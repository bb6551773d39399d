#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program.
struct StartupArguments {
    QString databasePath;      // --database PATH; empty: look in the usual places
    bool showVersion = false;  // --version
    bool showHelp = false;     // --help
    bool startAndQuit = false; // --start-and-quit: start whole, then end (installers' check)
    QString error;             // not empty when the line could not be read

    static StartupArguments Parse(const QStringList& arguments);
    static QString Usage();
};
