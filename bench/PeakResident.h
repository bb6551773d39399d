#pragma once

#include <fstream>
#include <sstream>
#include <string>

// How much this process's resident memory rose above where it stood while some
// work ran, in MB: the kernel's high-water mark is set back to the present before
// the work, and read after it.
class PeakResident {
public:
    PeakResident() : m_start(Kilobytes("VmRSS:")) { std::ofstream("/proc/self/clear_refs") << "5"; }
    double RiseMB() const { return double(Kilobytes("VmHWM:") - m_start) / 1024.0; }

private:
    static long Kilobytes(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
        return 0;
    }
    long m_start;
};
