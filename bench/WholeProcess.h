#pragma once

#include <QFile>
#include <QString>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

// Runs a program to its end through peak-memory (bench/records/PeakMemory.cpp),
// its output to /dev/null, and returns its peak resident memory in MB, or -1 when
// it failed. report is a file the figure passes through.
inline double RunToEnd(const char* peakMemoryProgram, const std::string& report,
                       const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(peakMemoryProgram), const_cast<char*>(report.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    QFile peak(QString::fromStdString(report));
    if (!peak.open(QIODevice::ReadOnly)) return -1;
    return peak.readAll().trimmed().toDouble() / 1024.0;
}
