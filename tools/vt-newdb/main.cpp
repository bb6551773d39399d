// vt-newdb: makes a new Veltrano database file.
#include "data/DatabaseError.h"
#include "data/NewDatabase.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

void PrintUsage(FILE* stream)
{
    std::fputs("usage: vt-newdb [--demo] PATH\n"
               "  Makes a new database file at PATH with every table and the reference rows\n"
               "  (countries, area codes, the school row). An existing file is never overwritten.\n"
               "  --demo   also adds a sample school with classes, students and templates\n",
               stream);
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
    if (arguments.size() != 1 || arguments.first().startsWith(u'-')) {
        PrintUsage(stderr);
        return 2;
    }
    try {
        CreateDatabaseFile(arguments.first(), demo);
    } catch (const DatabaseError& error) {
        std::fprintf(stderr, "vt-newdb: %s\n", error.Message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("created %s\n", arguments.first().toLocal8Bit().constData());
    return 0;
}
