#pragma once

#include "help/HelpEntries.h"

// The help of the windows that bring pupils in from a file and write them out.
const WindowHelp& ImportWindowHelp();
const WindowHelp& ExportWindowHelp();
