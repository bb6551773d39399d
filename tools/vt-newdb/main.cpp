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

// The caller picks the stream: stdout when help was asked for, stderr when the arguments were
// wrong.
void PrintUsage(FILE* stream)
{
    std::fputs("Uporaba: vt-newdb [--demo] POT\n"
               "         vt-newdb [--demo] postgresql://UPORABNIK@STREŽNIK:VRATA/BAZA\n"
               "         vt-newdb --settings POT\n"
               "  Naredi novo datoteko baze na mestu POT z vsemi tabelami in referenčnimi podatki\n"
               "  (države, omrežne skupine, vrstica šole). Obstoječe datoteke nikoli ne prepiše.\n"
               "  Na strežniku (naslov libpq ali service=IME) naredi isto v prazni bazi, kot\n"
               "  uporabnik, ki bo lastnik tabel.\n"
               "  --demo       doda še vzorčno šolo z razredi, učenci in predlogami sporočil\n"
               "  --settings   namesto baze zapiše nastavitve povezave (veltrano.ini) za krajevni\n"
               "               simulator strežnika: 127.0.0.1:30000, račun 1001 in njegov preizkusni ključ\n",
               stream);
}

// The simulator's demo account; a school's real key comes from its gateway operator.
GatewaySettings SimulatorSettings()
{
    // Address and port equal the defaults in vt-gateway's ServerOptions, so a simulator started
    // without --listen is found at once. If those defaults change, these must follow.
    GatewaySettings settings;
    settings.gatewayAddress = QStringLiteral("127.0.0.1");
    settings.gatewayPort = 30000;
    settings.accountIdentifier = 1001;
    settings.handshakeKey = QStringLiteral("demo-key");
    return settings;
}

// Returns the exit code for main: 0 once written, 1 if the file exists or cannot be saved.
int WriteSettings(const QString& path)
{
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "vt-newdb: Datoteka »%s« že obstaja; ne bo prepisana.\n", path.toLocal8Bit().constData());
        return 1;
    }
    try {
        SimulatorSettings().Save(path);
    } catch (const GatewayError& error) {
        std::fprintf(stderr, "vt-newdb: %s\n", error.Message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("Nastavitve povezave so zapisane v %s.\n", path.toLocal8Bit().constData());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Drops the program name, so the size test below counts only what the user typed.
    QStringList arguments = application.arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help"))) {
        PrintUsage(stdout);
        return 0;
    }
    // removeAll returns how many it took out, so each option may stand anywhere, even twice, and
    // what remains should be the one path or server address.
    const bool demo = arguments.removeAll(QStringLiteral("--demo")) > 0;
    const bool settings = arguments.removeAll(QStringLiteral("--settings")) > 0;
    // A remaining word with a leading dash is a mistyped option: "--dmo" alone must not become a
    // file of that name.
    if (arguments.size() != 1 || arguments.first().startsWith(u'-')) {
        PrintUsage(stderr);
        return 2;
    }
    // --settings makes no database, so --demo beside it is refused; the comma expression prints
    // the usage and yields exit code 2.
    if (settings) return demo ? (PrintUsage(stderr), 2) : WriteSettings(arguments.first());
    try {
        // The same argument may name a server or a file, and this test alone decides which. Both
        // ways report failure by DatabaseError, caught below.
        if (IsServerLocation(arguments.first())) CreateServerDatabase(arguments.first(), demo);
        else CreateDatabaseFile(arguments.first(), demo);
    } catch (const DatabaseError& error) {
        std::fprintf(stderr, "vt-newdb: %s\n", error.Message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("Nova baza je v datoteki %s.\n", arguments.first().toLocal8Bit().constData());
    return 0;
}
