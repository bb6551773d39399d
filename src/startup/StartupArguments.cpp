/*
 * Turns the argument list into a StartupArguments value and neither prints nor exits; what went
 * wrong comes back as text in error. Parse uses the same option objects to register them with the
 * parser and to look up their results. Usage is a separate, hand-written text, so a new option has
 * to be added in both places.
 */
#include "startup/StartupArguments.h"

#include <QCommandLineParser>

namespace {

const QCommandLineOption kDatabase(QStringLiteral("database"), QStringLiteral("Uporabi bazo v datoteki PATH."),
                                   QStringLiteral("PATH"));
const QCommandLineOption kVersion(QStringLiteral("version"), QStringLiteral("Izpiši različico programa."));
const QCommandLineOption kHelp(QStringLiteral("help"), QStringLiteral("Izpiši to pomoč."));
const QCommandLineOption kStartAndQuit(QStringLiteral("start-and-quit"),
                                       QStringLiteral("Zaženi program in ga takoj končaj (preizkus namestitve)."));

} // namespace

StartupArguments StartupArguments::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({kDatabase, kVersion, kHelp, kStartAndQuit});
    StartupArguments parsed;
    // The first element is taken as the program's name and skipped. On failure the other members
    // keep their defaults, so error has to be looked at before them.
    if (!parser.parse(arguments)) {
        // The parser's own words are English.
        const QStringList unknown = parser.unknownOptionNames();
        parsed.error = unknown.isEmpty() ? QStringLiteral("--database potrebuje pot do datoteke.")
                                         : QStringLiteral("Neznana možnost: %1").arg(unknown.first());
        return parsed;
    }
    // No bare argument is accepted: "veltrano vt.mdb" is an error, not a database path.
    if (!parser.positionalArguments().isEmpty()) {
        parsed.error = QStringLiteral("Neznan argument: %1").arg(parser.positionalArguments().first());
        return parsed;
    }
    // When the option is given twice, the last path counts.
    parsed.databasePath = parser.value(kDatabase);
    // The parser accepts "--database=" with an empty value; without this test it would pass for no
    // --database at all. The flags below are still filled in.
    if (parser.isSet(kDatabase) && parsed.databasePath.isEmpty())
        parsed.error = QStringLiteral("--database potrebuje pot do datoteke.");
    parsed.showVersion = parser.isSet(kVersion);
    parsed.showHelp = parser.isSet(kHelp);
    parsed.startAndQuit = parser.isSet(kStartAndQuit);
    return parsed;
}

QString StartupArguments::Usage()
{
    return QStringLiteral("Uporaba: veltrano [--database PATH] [--start-and-quit] | --version | --help\n"
                          "  --database PATH   uporabi bazo v datoteki PATH (nastavitve strežnika so v\n"
                          "                    veltrano.ini v isti mapi) ali bazo na strežniku PostgreSQL,\n"
                          "                    npr. postgresql://UPORABNIK@STREŽNIK/BAZA\n"
                          "  --version         izpiši različico programa\n"
                          "  --help            izpiši to pomoč\n"
                          "  --start-and-quit  zaženi program in ga takoj končaj (preizkus namestitve)\n"
                          "Brez --database program išče vt.mdb v delovni mapi, nato bazo, izbrano ob\n"
                          "prejšnjem zagonu, nato v mapi s podatki uporabnika.\n"
                          "Program potrebuje grafično namizje; brez njega: xvfb-run -a veltrano\n");
}
