#pragma once

#include <QString>

// Where staff mend the gateway settings, as the link's messages name it; the
// settings window itself, which also shows them, says "v tem oknu" instead.
inline QString SettingsMenuPlace()
{
    return QStringLiteral("v meniju Nastavitve → Nastavitve povezave s strežnikom");
}
