/*
 * Imports pupils from a semicolon-separated file into the Student table with little more than
 * libcsv, libphonenumber and SQLite. The classes, area codes and existing pupils are first read
 * into hash tables, so that no row needs a query of its own. The file is then parsed in blocks:
 * the callbacks collect finished rows, and the importer rejects, skips or adds each one. When
 * writing is on, all inserts share one transaction, which opens when the importer is built and is
 * committed by its last call. When it is off, the same decisions are made and counted, but nothing
 * is stored.
 */
#include "BareImport.h"

#include <csv.h>
#include <phonenumbers/phonenumberutil.h>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

struct Area {
    int countryId;
    int areaCodeId;
};

// Lookup tables read once before the import. Their keys must be built exactly as ClassKey,
// CheckNumber and Row build theirs, or nothing will be found.
struct Reference {
    std::unordered_map<std::string, int> classes;      // "7.a"
    std::unordered_map<std::string, Area> areas;       // "386|41"
    std::unordered_set<std::string> pupils;            // class id, name, surname
};

std::string Column(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The text is asked for before its length, because sqlite3_column_bytes then counts the bytes
    // of that same UTF-8 text. NULL becomes an empty string.
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

// Calls onRow once per result row. The callback must copy what it needs, since the column pointers
// do not outlive the next step.
template <typename OnRow>
void Select(sqlite3* connection, const char* sql, OnRow onRow)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) onRow(statement);
    sqlite3_finalize(statement);
}

Reference ReadReference(sqlite3* connection)
{
    Reference reference;
    Select(connection, "SELECT ID, Year, Division FROM Class", [&](sqlite3_stmt* row) {
        std::string division = Column(row, 2);
        // Lowercased as ClassKey does it, so a division stored as "A" is found for "7.a".
        for (char& c : division) c = char(std::tolower(static_cast<unsigned char>(c)));
        reference.classes[Column(row, 1) + "." + division] = sqlite3_column_int(row, 0);
    });
    Select(connection,
           "SELECT Country.CountryCode, AreaCodeTable.AreaCode, Country.ID, AreaCodeTable.ID "
           "FROM AreaCodeTable, Country WHERE AreaCodeTable.Country = Country.ID",
           [&](sqlite3_stmt* row) {
               reference.areas.emplace(Column(row, 0) + "|" + Column(row, 1),
                                       Area{sqlite3_column_int(row, 2), sqlite3_column_int(row, 3)});
           });
    Select(connection, "SELECT ClassID, Name, Surname FROM Student", [&](sqlite3_stmt* row) {
        // Line breaks keep the parts apart: without them "An" + "aB" and "Ana" + "B" would make
        // the same key.
        reference.pupils.insert(Column(row, 0) + "\n" + Column(row, 1) + "\n" + Column(row, 2));
    });
    return reference;
}

// Carries rows from the parser's callbacks to the import loop. A row cut by the end of a block
// stays in current until a later block completes it.
struct Rows {
    std::vector<std::vector<std::string>> pending;
    std::vector<std::string> current;
};

void OnField(void* field, size_t length, void* data)
{
    static_cast<Rows*>(data)->current.emplace_back(static_cast<const char*>(field), length);
}

void OnRowEnd(int, void* data)
{
    auto* rows = static_cast<Rows*>(data);
    rows->pending.push_back(std::move(rows->current));
    // A moved-from vector has no guaranteed content, so it is cleared before the next row's cells
    // are added.
    rows->current.clear();
}

// "7. b", "8a" and "9.a" name one class each.
std::string ClassKey(const std::string& written)
{
    std::string year, division;
    for (char c : written) {
        // Digits count towards the year only until the division begins; blanks and dots are
        // dropped. "7. b" gives year "7" and division "b", hence "7.b".
        if (c >= '0' && c <= '9' && division.empty()) year += c;
        else if (c != ' ' && c != '.') division += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return year + "." + division;
}

// A phone number split as the table stores it. A number that can be split but is not a mobile one
// keeps its parts and only has fits set to false.
struct Number {
    bool fits = false;
    Area area{0, 0};
    std::string subscriber;
};

Number CheckNumber(const std::string& written, const Reference& reference)
{
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    Number number;
    if (written.empty() || util.Parse(written, "SI", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR) return number;
    std::string national;
    util.GetNationalSignificantNumber(parsed, &national);
    const std::string country = std::to_string(parsed.country_code()) + "|";
    // Tries the longest prefix first, so a longer area code wins over a shorter one it begins
    // with. For "041 234 567" the national number is 41234567; "41234", "4123" and "412" are tried
    // before "386|41" matches, leaving "234567" as the subscriber.
    for (size_t length = std::min<size_t>(national.size(), 5); length > 0 && !number.fits; --length) {
        const auto area = reference.areas.find(country + national.substr(0, length));
        if (area == reference.areas.end()) continue;
        number = {true, area->second, national.substr(length)};
    }
    // With no known area code, or an invalid number, all parts are given up, so zeros and an empty
    // text are stored.
    if (!number.fits || !util.IsValidNumber(parsed)) return Number{};
    const PhoneNumberUtil::PhoneNumberType type = util.GetNumberType(parsed);
    // From here on fits means that messages can be sent to the number, no longer just that an area
    // code was found.
    number.fits = type == PhoneNumberUtil::MOBILE || type == PhoneNumberUtil::FIXED_LINE_OR_MOBILE;
    return number;
}

// Decides on the rows one by one and remembers the pupils added so far. Row may be called any
// number of times, then Finish once.
class Importer {
public:
    Importer(sqlite3* connection, bool write, std::FILE* out)
        : m_connection(connection), m_reference(ReadReference(connection)), m_write(write), m_out(out)
    {
        if (!m_write) return;
        // One transaction for the whole file, so there is a single commit instead of one per
        // pupil.
        sqlite3_exec(m_connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(
            m_connection,
            "INSERT INTO Student (Name, Surname, CountryCode, AreaCode, PhoneNum, SendToStudent, FathersName, "
            "FathersSurname, FathersCountryCode, FathersAreaCode, FathersPhoneNum, SendToFather, MothersName, "
            "MothersSurname, MothersCountryCode, MothersAreaCode, MothersPhoneNum, SendToMother, WhoseCost, "
            "ClassID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &m_insert, nullptr);
    }

    // name, surname, class, pupil's phone, father, father's phone, mother, mother's phone
    void Row(const std::vector<std::string>& cells)
    {
        // Counted before any check, so rows that are left out still move the number on. It counts
        // parsed rows: a quoted cell with line breaks does not add to it.
        ++m_rowNumber;
        if (cells.size() < 8) return;
        const auto found = m_reference.classes.find(ClassKey(cells[2]));
        if (found == m_reference.classes.end()) return Line("zavrnjen");
        const std::string key = std::to_string(found->second) + "\n" + cells[0] + "\n" + cells[1];
        // Skips pupils already in the table and those repeated within the file. The key enters
        // m_seen only if the table lacks it, and the first occurrence is the one added.
        if (m_reference.pupils.count(key) || !m_seen.insert(key).second) return Line("preskočen");
        // The numbers are checked even when nothing is written, so a dry run includes that work.
        // An unusable number does not keep the pupil out.
        const Number numbers[] = {CheckNumber(cells[3], m_reference), CheckNumber(cells[5], m_reference),
                                  CheckNumber(cells[7], m_reference)};
        Line("dodan");
        ++m_added;
        if (!m_write) return;
        const std::string father = cells[4], mother = cells[6];
        // Parents' names are split at the first blank: "A B C" becomes "A" and "B C". Without a
        // blank, the whole text is the first name and the surname is empty.
        const size_t fatherBlank = father.find(' '), motherBlank = mother.find(' ');
        const std::string parts[] = {father.substr(0, fatherBlank),
                                     fatherBlank == std::string::npos ? "" : father.substr(fatherBlank + 1),
                                     mother.substr(0, motherBlank),
                                     motherBlank == std::string::npos ? "" : mother.substr(motherBlank + 1)};
        // All 20 parameters are bound anew for each pupil, as sqlite3_reset keeps old bindings and
        // a gap would repeat the previous pupil's value.
        BindText(1, cells[0]);
        BindText(2, cells[1]);
        // The pupil's own send flag is always 0, even for a mobile number; the parents' flags
        // follow their numbers.
        BindNumber(3, numbers[0], false);
        BindText(7, parts[0]);
        BindText(8, parts[1]);
        BindNumber(9, numbers[1], true);
        BindText(13, parts[2]);
        BindText(14, parts[3]);
        BindNumber(15, numbers[2], true);
        sqlite3_bind_int(m_insert, 19, 0);
        sqlite3_bind_int(m_insert, 20, found->second);
        sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
    }

    // Ends the transaction begun in the constructor. The count is the same with writing off, when
    // there is neither a statement nor a transaction to end.
    int Finish()
    {
        if (m_write) {
            sqlite3_finalize(m_insert);
            sqlite3_exec(m_connection, "COMMIT", nullptr, nullptr, nullptr);
        }
        return m_added;
    }

private:
    void Line(const char* action)
    {
        // A null m_out turns the report off without affecting the import.
        if (m_out) std::fprintf(m_out, "vrstica %d: %s\n", m_rowNumber, action);
    }
    void BindText(int at, const std::string& text)
    {
        sqlite3_bind_text(m_insert, at, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    // Fills four neighbouring parameters starting at the given one: country, area code, subscriber
    // and send flag. For the father these are 9 to 12.
    void BindNumber(int at, const Number& number, bool send)
    {
        sqlite3_bind_int(m_insert, at, number.area.countryId);
        sqlite3_bind_int(m_insert, at + 1, number.area.areaCodeId);
        BindText(at + 2, number.subscriber);
        sqlite3_bind_int(m_insert, at + 3, number.fits && send);
    }

    sqlite3* m_connection;
    Reference m_reference;
    bool m_write;
    std::FILE* m_out;
    sqlite3_stmt* m_insert = nullptr;
    std::unordered_set<std::string> m_seen;
    int m_rowNumber = 1; // the headings are row 1
    int m_added = 0;
};

} // namespace

// Returns the number of pupils added, or -1 when the file cannot be opened. The connection stays
// open and remains the caller's.
int BareImport(const char* csvPath, sqlite3* connection, bool write, std::FILE* out)
{
    std::FILE* file = std::fopen(csvPath, "rb");
    if (!file) return -1;
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_APPEND_NULL);
    csv_set_delim(&parser, ';');
    Importer importer(connection, write, out);
    Rows rows;
    char buffer[64 * 1024];
    bool headings = true;
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        csv_parse(&parser, buffer, read, OnField, OnRowEnd, &rows);
        for (const std::vector<std::string>& row : rows.pending) {
            // The exchange yields true just once, so only the first row of the file is passed over
            // as headings.
            if (!std::exchange(headings, false)) importer.Row(row);
        }
        // Rows left here would be handed to the importer again after the next block.
        rows.pending.clear();
    }
    // Delivers a last row that has no line break after it; the loop below then imports it.
    csv_fini(&parser, OnField, OnRowEnd, &rows);
    for (const std::vector<std::string>& row : rows.pending) importer.Row(row);
    csv_free(&parser);
    std::fclose(file);
    return importer.Finish();
}
