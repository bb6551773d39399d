// Starts and stops the PostgreSQL cluster that one ctest run's tests share:
//   test-cluster start INFO | test-cluster stop INFO
#include "PostgresCluster.h"

#include <QCoreApplication>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 2 || (arguments[0] != "start" && arguments[0] != "stop")) {
        std::fprintf(stderr, "usage: test-cluster start|stop INFO\n");
        return 2;
    }
    try {
        if (arguments[0] == "start") PostgresCluster::StartForRun(arguments[1]);
        else PostgresCluster::StopForRun(arguments[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
