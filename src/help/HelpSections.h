#pragma once

#include <QString>

// The section of the help file (its anchor) that explains the window named
// windowName (its objectName); the contents for a window the file has no section for.
QString HelpSectionOf(const QString& windowName);
