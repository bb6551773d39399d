#include "ChildProcess.h"

#include <QList>
#include <QPointer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

QList<QPointer<QProcess>>& StartedProcesses()
{
    static QList<QPointer<QProcess>> processes;
    return processes;
}

} // namespace

void DieWithTest(QProcess& process)
{
    const pid_t testProgram = ::getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([testProgram] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test program may have ended before the line above took effect.
        if (::getppid() != testProgram) ::_exit(127);
    });
    StartedProcesses().append(&process);
}

int KillLeftoverProcesses()
{
    int killed = 0;
    for (const QPointer<QProcess>& process : StartedProcesses()) {
        if (!process || process->state() == QProcess::NotRunning) continue;
        process->kill();
        process->waitForFinished(5000);
        ++killed;
    }
    StartedProcesses().removeIf([](const QPointer<QProcess>& process) { return process.isNull(); });
    return killed;
}
