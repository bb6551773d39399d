#pragma once

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "gateway/GatewayLink.h"
#include "gateway/GatewaySettings.h"

#include <QString>

// Where a gateway job connects, which database it opens for itself and as whom.
struct GatewayJobSetup {
    // The job waits off the window thread, its progress shown, so it can wait out
    // another user's run writing its log row to the same file.
    static constexpr int kBusyWaitMs = 5000;

    GatewaySettings settings;
    QString databasePath;
    GatewayTimings timings{};
    int busyWaitMs = kBusyWaitMs;
    // Who the job's connection works as; empty: the connection's own user.
    QString userName;
};

// A job started by a window: its connection works as the window's user. Data that
// cannot be reached now names no user here; the job's connection then finds the
// same one itself, and the gateway work that needs no data still runs.
inline GatewayJobSetup WindowJobSetup(TPodatki& podatki, GatewaySettings settings, GatewayTimings timings = {})
{
    QString userName;
    try {
        userName = podatki.UserName();
    } catch (const DatabaseError&) {
        // Found again by the job's own connection, or its error told there.
    }
    return {std::move(settings), podatki.DatabasePath(), timings, GatewayJobSetup::kBusyWaitMs, userName};
}
