/*
 * Loads the gateway settings from the database's settings folder and passes them, with the
 * timings, to WindowJobSetup.
 */
#include "reports/ReportJobSetup.h"

#include "data/DataModuleUnit.h"

GatewayJobSetup ReportJobSetup(TPodatki& podatki, GatewayNotifier& notifier, GatewayTimings timings)
{
    return WindowJobSetup(podatki, GatewaySettings::Load(GatewaySettings::PathIn(podatki.SettingsFolder()), notifier),
                          timings);
}
