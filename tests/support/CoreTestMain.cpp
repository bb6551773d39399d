#include "LeftoverProcessKiller.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// main() of the core's test programs: an event loop, and no widgets at all.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverProcessKiller);
    return RUN_ALL_TESTS();
}
