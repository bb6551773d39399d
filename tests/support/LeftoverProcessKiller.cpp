/*
 * Kills the helper processes a finished test left running and, if there were any, names that test
 * on standard error.
 */
#include "LeftoverProcessKiller.h"

#include "ChildProcess.h"

#include <iostream>

void LeftoverProcessKiller::OnTestEnd(const ::testing::TestInfo& test)
{
    if (const int killed = KillLeftoverProcesses())
        std::cerr << test.test_suite_name() << "." << test.name() << " left " << killed
                  << " helper process(es) running; they were killed.\n";
}
