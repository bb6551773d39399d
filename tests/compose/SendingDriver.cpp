// A sending run as "Pošlji!" makes it once the staff have confirmed, in a process of
// its own, so that a test can kill it at any moment:
//
//     sending-driver DATABASE TEXT [SETTINGS]
//
// sends TEXT to every qualifying person of the database's recipient list through
// the gateway that SETTINGS names (by default veltrano.ini beside the database,
// which a server database has not), with reply waits long enough for the test to act.
#include "compose/SendingRun.h"
#include "data/DataModuleUnit.h"
#include "gateway/GatewayNotifier.h"
#include "jobs/GatewayJob.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

namespace {

class PrintingNotifier : public GatewayNotifier {
public:
    void ShowWarning(const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fprintf(stderr, "usage: sending-driver DATABASE TEXT [SETTINGS]\n");
        return 2;
    }
    const QString database = arguments[1];
    PrintingNotifier notifier;
    const QString settingsPath = arguments.size() == 4 ? arguments[3] : GatewaySettings::PathBeside(database);
    const GatewaySettings settings = GatewaySettings::Load(settingsPath, notifier);
    TPodatki podatki(database);
    const SendingRun run(podatki, arguments[2], RecipientChoice{}, QDate::currentDate());
    const SendingPlan plan = run.Plan();
    GatewayJob job({settings, database, GatewayTimings{60000, 60000, 10000}}, notifier);
    SendingOutcome outcome;
    job.Start([&](GatewayJobContext& context) { outcome = run.Run(plan, context); });
    job.WaitForFinished();
    job.RethrowFailure();
    std::printf("handed over: %d\n", outcome.handedOver);
    return 0;
}
