#include "jobs/RecordedSettingsSave.h"

#include "data/DatabaseError.h"
#include "data/ProcessingRecord.h"
#include "gateway/GatewaySettings.h"

void SaveGatewaySettingsRecorded(TPodatki& podatki, const GatewaySettings& settings, const QString& iniPath)
{
    // The file first: a file that cannot be written is what the staff must hear of.
    settings.Save(iniPath);
    try {
        WriteProcessingLine(podatki, {ProcessingAction::GatewaySettingsChanged, 0, 0, 0, {}, {}});
    } catch (const DatabaseError& error) {
        throw DatabaseError(QStringLiteral("Nastavitve so shranjene, spremembe pa ni bilo mogoče zapisati v dnevnik "
                                           "obdelave: %1")
                                .arg(error.Message()));
    }
}
