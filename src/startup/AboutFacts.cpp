/*
 * Fills the about box's facts from the loaded libraries and the open data module. The common
 * versions come first; then a file database returns early with its folder, while a server adds the
 * libpq version, its location and, if needed, a note on verification.
 */
#include "startup/AboutFacts.h"

#include "VeltranoVersion.h"
#include "data/DataModuleUnit.h"
#include "data/ServerLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <libpq-fe.h>
#include <sqlite3.h>

AboutFacts AboutFacts::Collect(const TPodatki& podatki)
{
    const QString databasePath = podatki.DatabasePath();
    AboutFacts facts;
    facts.version = QString::fromLatin1(kVeltranoVersion);
    facts.licence = QString::fromLatin1(kVeltranoLicence);
    facts.qtVersion = QString::fromLatin1(qVersion());
    facts.sqliteVersion = QString::fromLatin1(sqlite3_libversion());
    // The early return leaves libpqVersion and unverified empty, which the about box takes as the
    // sign to leave both out.
    if (!podatki.IsServer()) {
        facts.databaseCaption = QStringLiteral("Mapa baze: ");
        facts.databaseFolder = QDir::toNativeSeparators(QFileInfo(databasePath).absolutePath());
        return facts;
    }
    const int libpq = PQlibVersion();
    // From version 10 on, libpq reports major * 10000 + minor: 160003 gives 16 and 3, shown as
    // 16.3.
    facts.libpqVersion = QStringLiteral("%1.%2").arg(libpq / 10000).arg(libpq % 10000);
    // The module's location never holds a password; stripping again costs nothing.
    facts.databaseCaption = QStringLiteral("Baza: ");
    facts.databaseFolder = ShownServerLocation(WithoutPassword(databasePath));
    if (!podatki.IsVerified()) {
        // The mode is named only when the location states one.
        const QString mode = SslModeIn(databasePath);
        facts.unverified = mode.isEmpty() ? QStringLiteral("Povezava s strežnikom ni preverjena.")
                                          : QStringLiteral("Povezava s strežnikom ni preverjena (sslmode=%1).").arg(mode);
    }
    return facts;
}
