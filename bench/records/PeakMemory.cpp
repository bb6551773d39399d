// peak-memory REPORT PROGRAM ARGUMENTS...: runs the program, its output to
// /dev/null, and writes its peak resident memory in kB to REPORT. A child keeps
// the peak of the process it was forked from, so the benchmark, large by then,
// starts its programs through this small one.
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return 1;
    std::FILE* report = std::fopen(argv[1], "w");
    if (!report) return 1;
    std::fprintf(report, "%ld\n", usage.ru_maxrss);
    std::fclose(report);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
