#pragma once

#include <QProcess>

// Programs a test starts (the gateway simulator, a tool under test) die with it.
// A crash runs no destructor, so the kernel ends them when the test program ends,
// however it ends; the test mains kill any still running after every test.
//
//     QProcess tool;
//     DieWithTest(tool);
//     tool.start(...);
void DieWithTest(QProcess& process);

// Kills every process given to DieWithTest that still runs and says how many.
int KillLeftoverProcesses();
