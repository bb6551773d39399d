#pragma once

#include <QString>

class GatewaySettings;
class TPodatki;

// Writes the gateway settings to their file, then the line that records the
// change. The file is this computer's and no transaction holds it: a file that
// cannot be written leaves no line, and a line that cannot be written after it is
// said (DatabaseError). Throws GatewayError when the file cannot be written.
void SaveGatewaySettingsRecorded(TPodatki& podatki, const GatewaySettings& settings, const QString& iniPath);
