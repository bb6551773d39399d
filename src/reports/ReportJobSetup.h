#pragma once

#include "jobs/GatewayJobSetup.h"

class GatewayNotifier;
class TPodatki;

// A report's gateway job: the settings of veltrano.ini beside the database, read
// anew for every request so that a corrected file counts at once, and the same
// database file. Throws GatewayError when the settings cannot be read.
GatewayJobSetup ReportJobSetup(TPodatki& podatki, GatewayNotifier& notifier, GatewayTimings timings);
