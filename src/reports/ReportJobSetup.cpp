#include "reports/ReportJobSetup.h"

#include "data/DataModuleUnit.h"

GatewayJobSetup ReportJobSetup(TPodatki& podatki, GatewayNotifier& notifier, GatewayTimings timings)
{
    GatewayJobSetup setup;
    setup.settings = GatewaySettings::Load(GatewaySettings::PathIn(podatki.SettingsFolder()), notifier);
    setup.databasePath = podatki.DatabasePath();
    setup.timings = timings;
    return setup;
}
