// main() of the core's benchmarks whose figures a busy machine can shift.
#include "InterleavedRun.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    return RunInterleaved(argc, argv);
}
