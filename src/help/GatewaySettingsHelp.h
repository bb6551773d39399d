#pragma once

#include "help/HelpEntries.h"

// The help of the gateway settings window.
const WindowHelp& GatewaySettingsWindowHelp();
