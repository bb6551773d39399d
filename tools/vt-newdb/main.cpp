// vt-newdb: makes a new Veltrano database file.
#include "data/DatabaseError.h"
#include "data/NewDatabase.h"
#include "data/ServerLocation.h"
#include "data/ServerSchema.h"
#include "gateway/GatewayError.h"
#include "gateway/GatewaySettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

void PrintUsage(FILE* stream)
{
    std::fputs("usage: vt-newdb [--demo] PATH\n"
               "       vt-newdb [--demo] postgresql://USER@HOST:PORT/DBNAME\n"
               "       vt-newdb --settings PATH\n"
               "  Makes a new database file at PATH with every table and the reference rows\n"
               "  (countries, area codes, the school row). An existing file is never overwritten.\n"
               "  Given a server (a libpq URI or service=NAME), makes the same in an empty\n"
               "  database there, as the role that is to own the tables.\n"
               "  --demo       also adds a sample school with classes, students and templates\n"
               "  --settings   instead writes gateway settings (veltrano.ini) for the local\n"
               "               simulator: 127.0.0.1:30000, account 1001, its demo key\n",
               stream);
}

// The simulator's demo account; a school's real key comes from its gateway operator.
GatewaySettings SimulatorSettings()
{
    GatewaySettings settings;
    settings.gatewayAddress = QStringLiteral("127.0.0.1");
    settings.gatewayPort = 30000;
    settings.accountIdentifier = 1001;
    settings.handshakeKey = QStringLiteral("demo-key");
    return settings;
}

int WriteSettings(const QString& path)
{
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "vt-newdb: %s already exists; it is not overwritten\n", path.toLocal8Bit().constData());
        return 1;
    }
    try {
        SimulatorSettings().Save(path);
    } catch (const GatewayError& error) {
        std::fprintf(stderr, "vt-newdb: %s\n", error.Message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("created %s\n", path.toLocal8Bit().constData());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help"))) {
        PrintUsage(stdout);
        return 0;
    }
    const bool demo = arguments.removeAll(QStringLiteral("--demo")) > 0;
    const bool settings = arguments.removeAll(QStringLiteral("--settings")) > 0;
    if (arguments.size() != 1 || arguments.first().startsWith(u'-')) {
        PrintUsage(stderr);
        return 2;
    }
    if (settings) return demo ? (PrintUsage(stderr), 2) : WriteSettings(arguments.first());
    try {
        if (IsServerLocation(arguments.first())) CreateServerDatabase(arguments.first(), demo);
        else CreateDatabaseFile(arguments.first(), demo);
    } catch (const DatabaseError& error) {
        std::fprintf(stderr, "vt-newdb: %s\n", error.Message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("created %s\n", arguments.first().toLocal8Bit().constData());
    return 0;
}
