/*
 * Forms a pupil's CSV line of twelve cells from columns 0 to 20 of the export's query. AppendPupil
 * is a template over the row type, so both engines go through the same code for names, numbers and
 * flags. A telephone number takes three neighbouring columns and a parent's name two. The hash of
 * codes must be filled before the first line, because Number looks area codes up in it.
 */
#pragma once

// What the two floors of the students' export share: the cells of a pupil's line
// from a row of either engine (Text: "" for null; Integer), and the file.
#include "BareCsvCell.h"
#include "BareCsvFile.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace bare {

// Starts with the UTF-8 byte order mark. The headings must stay in the order in which AppendPupil
// adds its cells.
inline constexpr const char* kHeadings =
    "\xEF\xBB\xBFIme;Priimek;Razred;Telefon učenca;Pošiljam učencu;Ime in Priimek očeta;Telefon očeta;"
    "Pošiljam očetu;Ime in Priimek matere;Telefon matere;Pošiljam materi;Stroške plača\r\n";
inline constexpr int kStudentsExported = 14; // the record of processing's number of the action

inline std::string Trimmed(const char* text)
{
    std::string value = text ? text : "";
    const size_t first = value.find_first_not_of(" \t\r\n");
    // Text that is empty or all blanks ends here, since substr would throw when given npos as its
    // start.
    if (first == std::string::npos) return std::string();
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

struct Code {
    long long countryId;
    std::string countryCode;
    std::string areaCode;
};
using Codes = std::unordered_map<long long, Code>;

// Takes the country's ID at column at, the area code's ID at at + 1 and the subscriber's number at
// at + 2. Codes "386" and "1" with "4567890" give "00386 1 4567890"; a blank subscriber's number
// gives an empty cell, whatever the codes are.
template <class Row>
std::string Number(const Row& row, const Codes& codes, int at)
{
    const std::string subscriber = Trimmed(row.Text(at + 2));
    if (subscriber.empty()) return std::string();
    const auto code = codes.find(row.Integer(at + 1));
    // An unknown area code, one of another country, or a country without a code leaves the number
    // as stored, untrimmed and with no prefix.
    if (code == codes.end() || code->second.countryId != row.Integer(at) || code->second.countryCode.empty())
        return std::string(row.Text(at + 2));
    return "00" + code->second.countryCode + " " + code->second.areaCode + " " + subscriber;
}

template <class Row>
std::string Person(const Row& row, int at)
{
    // The outer trim drops the joining space when one name is missing: "" and "Novak" give
    // "Novak", two blanks give "".
    return Trimmed((Trimmed(row.Text(at)) + " " + Trimmed(row.Text(at + 1))).c_str());
}

template <class Row>
void AppendPupil(std::string& line, const Row& row, const Codes& codes)
{
    const auto yesNo = [&](int at) { return std::string(row.Integer(at) ? "da" : "ne"); };
    AppendBareCsvCell(line, Trimmed(row.Text(0)), true);
    AppendBareCsvCell(line, Trimmed(row.Text(1)), false);
    AppendBareCsvCell(line, Trimmed(row.Text(2)) + "." + Trimmed(row.Text(3)), false);
    AppendBareCsvCell(line, Number(row, codes, 4), false);
    AppendBareCsvCell(line, yesNo(7), false);
    AppendBareCsvCell(line, Person(row, 8), false);
    AppendBareCsvCell(line, Number(row, codes, 10), false);
    AppendBareCsvCell(line, yesNo(13), false);
    AppendBareCsvCell(line, Person(row, 14), false);
    AppendBareCsvCell(line, Number(row, codes, 16), false);
    AppendBareCsvCell(line, yesNo(19), false);
    // Compared as text because Integer would make 0 of a null and so print "Šola"; a null or other
    // value leaves the cell empty.
    const std::string cost = row.Text(20);
    AppendBareCsvCell(line, cost == "0" ? "Šola" : cost == "1" ? "Družina" : "", false);
    line += "\r\n";
}

// "2027-01-02 22:41:51", the program's stored form of the local time.
inline std::string Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace bare
