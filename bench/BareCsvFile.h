#pragma once

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// A bare export's file as the program writes one: its headings first, written
// aside through a 64 KB buffer, synced and renamed into place once whole.
class BareCsvFile {
public:
    BareCsvFile(const std::string& path, const char* headings) : m_path(path), m_temporary(path + ".part")
    {
        m_descriptor = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        m_file = fdopen(m_descriptor, "wb");
        std::setvbuf(m_file, m_buffer, _IOFBF, sizeof m_buffer);
        std::fputs(headings, m_file);
    }
    BareCsvFile(const BareCsvFile&) = delete;
    BareCsvFile& operator=(const BareCsvFile&) = delete;

    void Write(const std::string& line) { std::fwrite(line.data(), 1, line.size(), m_file); }
    void Commit()
    {
        std::fflush(m_file);
        fsync(m_descriptor);
        std::fclose(m_file);
        std::rename(m_temporary.c_str(), m_path.c_str());
    }

private:
    std::string m_path;
    std::string m_temporary;
    int m_descriptor = -1;
    std::FILE* m_file = nullptr;
    char m_buffer[64 * 1024];
};
