#pragma once

#include <QString>

// veltrano.HLP in the working folder, as always; failing that, the copy beside the
// program (a build folder) or in the share folder of the prefix it is installed in
// (programFolder/../share/veltrano). The working folder's path when there is none,
// so that the error names it.
QString FindHelpFile(const QString& workingFolder, const QString& programFolder);
// The same for the running program.
QString FindHelpFile();
