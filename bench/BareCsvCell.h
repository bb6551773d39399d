#pragma once

#include <string>

// One cell of a bare floor's CSV line, written as the program's CSV writer writes
// it: a cell that a spreadsheet would take for a formula is guarded with ', and a
// cell with the separator, a quote, a line break or outer blanks is quoted.
inline void AppendBareCsvCell(std::string& line, const std::string& cell, bool first)
{
    if (!first) line += ';';
    size_t at = 0;
    while (at < cell.size() && cell[at] == '\'') ++at;
    const bool formula = at < cell.size() && std::string("=+-@\t\r").find(cell[at]) != std::string::npos;
    const std::string guarded = formula ? "'" + cell : cell;
    const bool quoted = !guarded.empty()
                        && (guarded.find_first_of(";\"\n\r\t") != std::string::npos || guarded.front() == ' '
                            || guarded.back() == ' ');
    if (!quoted) {
        line += guarded;
        return;
    }
    line += '"';
    for (char c : guarded) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
}
