/*
 * Maps a window's object name to its section in the help file through a fixed table, with the
 * contents as the fallback.
 */
#include "help/HelpSections.h"

namespace {

struct WindowSection {
    const char* window;
    const char* section;
};

const WindowSection kSections[] = {
    {"MainForm", "glavno"},
    {"ClassManageForm", "razredi"},
    {"StudentManageForm", "ucenci"},
    {"SchoolManageForm", "sola"},
    {"MessageManageForm", "sporocila"},
    {"PrestaviManageForm", "prestavljanje"},
    {"MonthlyStatsForm", "statistika"},
    {"GetSMSStatus", "pregled"},
    {"GatewaySettingsForm", "povezava"},
    {"StudentImportForm", "uvoz"},
    {"StudentExportForm", "izvoz"},
    {"OProgramu", "oprogramu"},
};

} // namespace

QString HelpSectionOf(const QString& windowName)
{
    // Names must match exactly, letter case included; a window renamed in the code without its row
    // here opens the contents.
    for (const WindowSection& known : kSections)
        if (windowName == QLatin1String(known.window)) return QString::fromLatin1(known.section);
    return QStringLiteral("vsebina");
}
