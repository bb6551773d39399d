// The yearly promotion in a process of its own, so that a test can kill it while
// the safety copy is being written:
//
//     promotion-driver DATABASE
//
// promotes the classes as at 21 December 2026, 10:00:00.
#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "records/Promotion.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: promotion-driver DATABASE\n");
        return 2;
    }
    try {
        TPodatki podatki(arguments[1]);
        const std::optional<PromotionRecord> last = LastPromotion(podatki);
        PromoteClasses(podatki, QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0)), last ? last->id : 0);
    } catch (const DatabaseError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
