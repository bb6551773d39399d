// vt-db: a whole school between a file and a server, and the health of either.
#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/SchoolCheck.h"
#include "data/SchoolCopy.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int kSound = 0;
constexpr int kFault = 1;
constexpr int kWrongCommandLine = 2;

void PrintUsage(FILE* stream)
{
    std::fputs("usage: vt-db copy SOURCE TARGET\n"
               "       vt-db check SOURCE\n"
               "       vt-db upgrade TARGET\n"
               "  SOURCE and TARGET are a database file (vt.mdb) or a PostgreSQL server:\n"
               "  a libpq URI postgresql://USER@HOST:PORT/DBNAME or service=NAME.\n"
               "  copy     copies the whole school, keys and key counters kept, to a new\n"
               "           file or a server database without tables, in one transaction\n"
               "  check    checks the connection, the tables' version, the rows the program\n"
               "           relies on and the key counters; exit 0 sound, 1 a fault\n"
               "  upgrade  brings the tables to this version (on a server as their owner)\n",
               stream);
}

void Say(FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

int Copy(const QString& source, const QString& target)
{
    TPodatki from(source);
    if (!from.IsOpen()) {
        Say(stderr, QStringLiteral("vt-db: ") + from.OpenError());
        return kFault;
    }
    CopySchool(from, target);
    Say(stdout, QStringLiteral("copied %1 to %2").arg(from.Shown(), target));
    return kSound;
}

int Check(const QString& source)
{
    const QStringList faults = CheckSchool(source);
    for (const QString& fault : faults) Say(stdout, fault);
    if (faults.isEmpty()) Say(stdout, QStringLiteral("Baza je v redu."));
    return faults.isEmpty() ? kSound : kFault;
}

int Upgrade(const QString& target)
{
    Say(stdout, QStringLiteral("tables at version %1").arg(UpgradeSchool(target)));
    return kSound;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help"))) {
        PrintUsage(stdout);
        return kSound;
    }
    const QString command = arguments.value(0);
    const qsizetype needed = command == QLatin1String("copy") ? 3 : 2;
    if ((command != QLatin1String("copy") && command != QLatin1String("check") && command != QLatin1String("upgrade"))
        || arguments.size() != needed) {
        PrintUsage(stderr);
        return kWrongCommandLine;
    }
    try {
        if (command == QLatin1String("copy")) return Copy(arguments[1], arguments[2]);
        if (command == QLatin1String("check")) return Check(arguments[1]);
        return Upgrade(arguments[1]);
    } catch (const DatabaseError& error) {
        Say(stderr, QStringLiteral("vt-db: ") + error.Message());
        return kFault;
    }
}
