// vt-db: a whole school between a file and a server, and the health of either.
#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/DatabasePlaces.h"
#include "data/SchoolCheck.h"
#include "data/SchoolCopy.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

// Exit codes a calling script can tell apart. PrintUsage promises the same numbers, so a change
// here must be made there too.
constexpr int kSound = 0;
constexpr int kFault = 1;
constexpr int kWrongCommandLine = 2;

void PrintUsage(FILE* stream)
{
    std::fputs("Uporaba: vt-db copy IZVOR CILJ\n"
               "         vt-db check [IZVOR]\n"
               "         vt-db upgrade [CILJ]\n"
               "  IZVOR in CILJ sta datoteka z bazo (vt.mdb) ali baza na strežniku PostgreSQL:\n"
               "  naslov postgresql://UPORABNIK@STREŽNIK:VRATA/BAZA ali service=IME.\n"
               "  copy     prepiše vso šolo s ključi in števci ključev v novo datoteko ali v bazo\n"
               "           na strežniku, ki tabel še nima, v eni transakciji\n"
               "  check    preveri povezavo, različico tabel, vrstice, na katere se program\n"
               "           zanaša, in števce ključev; izhodna koda 0 v redu, 1 napaka\n"
               "  upgrade  posodobi tabele na različico tega programa (na strežniku kot njihov\n"
               "           lastnik)\n"
               "  Brez IZVORA ali CILJA je baza prva od: vt.mdb v delovni mapi, baza, izbrana ob\n"
               "  prejšnjem zagonu programa veltrano, vt.mdb v mapi s podatki uporabnika\n"
               "  (~/.local/share/Veltrano); prva vrstica izpisa jo navede.\n"
               "  Izhodna koda 2: napačen ukaz.\n",
               stream);
}

void Say(FILE* stream, const QString& text)
{
    // The text is passed as an argument to %s, so a percent sign in a path or a server message is
    // printed as it stands.
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

int Copy(const QString& source, const QString& target)
{
    TPodatki from(source);
    if (!from.IsOpen()) {
        Say(stderr, QStringLiteral("vt-db: ") + from.OpenError());
        return kFault;
    }
    // There is no result to test: the success line below is reached only when CopySchool returns,
    // and a DatabaseError thrown on the way ends in main as kFault.
    CopySchool(from, target);
    Say(stdout, QStringLiteral("Šola iz %1 je prepisana v %2.").arg(from.Shown(), target));
    return kSound;
}

int Check(const QString& source)
{
    const QStringList faults = CheckSchool(source);
    // The faults found are the result of the check and go to stdout; stderr is left for a check
    // that could not be carried out.
    for (const QString& fault : faults) Say(stdout, fault);
    if (faults.isEmpty()) Say(stdout, QStringLiteral("Baza je v redu."));
    return faults.isEmpty() ? kSound : kFault;
}

int Upgrade(const QString& target)
{
    Say(stdout, QStringLiteral("Tabele so na različici %1.").arg(UpgradeSchool(target)));
    return kSound;
}

// The places and their order are the program's, so the tool works on the same school.
std::optional<QString> FindDatabase()
{
    const DatabasePlaces places = DatabasePlaces::Standard();
    if (const std::optional<QString> found = places.Find()) {
        Say(stdout, QStringLiteral("Baza: %1").arg(*found));
        return found;
    }
    // The caller gets nullopt after this list and returns kFault without adding a message of its
    // own.
    Say(stderr, QStringLiteral("Baze ni. Iskal sem:"));
    for (const QString& path : places.LookedAt()) Say(stderr, QStringLiteral("    %1").arg(path));
    Say(stderr, QStringLiteral("Navedite jo v ukazu."));
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Qt builds its per-application data paths from this name, so it is set before FindDatabase
    // asks for the standard places.
    QCoreApplication::setApplicationName(QStringLiteral("Veltrano"));
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help"))) {
        PrintUsage(stdout);
        return kSound;
    }
    // value(0) gives an empty string when there are no arguments; that matches no command and so
    // ends in the usage text and code 2.
    const QString command = arguments.value(0);
    const bool copy = command == QLatin1String("copy");
    const bool known = copy || command == QLatin1String("check") || command == QLatin1String("upgrade");
    // The sizes count the command itself: copy needs exactly 3, the other two take 1 or 2, so
    // "check a b" is refused.
    if (!known || (copy ? arguments.size() != 3 : arguments.size() > 2)) {
        PrintUsage(stderr);
        return kWrongCommandLine;
    }
    try {
        if (copy) return Copy(arguments[1], arguments[2]);
        // The search runs, and prints its line, only when the command names no database.
        const std::optional<QString> location = arguments.size() == 2 ? arguments[1] : FindDatabase();
        if (!location) return kFault;
        if (command == QLatin1String("check")) return Check(*location);
        // The test of known let three commands through, and copy and check have returned by now,
        // so this is upgrade.
        return Upgrade(*location);
    } catch (const DatabaseError& error) {
        Say(stderr, QStringLiteral("vt-db: ") + error.Message());
        return kFault;
    }
}
