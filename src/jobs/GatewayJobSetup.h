#pragma once

#include "data/DataModuleUnit.h"
#include "gateway/GatewayLink.h"
#include "gateway/GatewaySettings.h"

#include <QString>

// Where a gateway job connects and which database file it opens for itself.
struct GatewayJobSetup {
    GatewaySettings settings;
    QString databasePath;
    GatewayTimings timings{};
    int busyWaitMs = TPodatki::kBusyWaitMs;
};
