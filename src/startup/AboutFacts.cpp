#include "startup/AboutFacts.h"

#include "VeltranoVersion.h"
#include "data/ServerLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <sqlite3.h>

AboutFacts AboutFacts::Collect(const QString& databasePath)
{
    AboutFacts facts;
    facts.version = QString::fromLatin1(kVeltranoVersion);
    facts.licence = QString::fromLatin1(kVeltranoLicence);
    facts.qtVersion = QString::fromLatin1(qVersion());
    facts.sqliteVersion = QString::fromLatin1(sqlite3_libversion());
    facts.databaseFolder = IsServerLocation(databasePath)
                               ? ShownServerLocation(databasePath)
                               : QDir::toNativeSeparators(QFileInfo(databasePath).absolutePath());
    return facts;
}
