/*
 * Reads the pupils from a PostgreSQL server, writes them to a CSV file, and can then add one row
 * about it to the record of processing. The area codes are loaded whole into a hash first; after
 * that each pupil's row passes through AppendPupil into one reused line and on to the file.
 * AppendPupil finds its cells by position, so the order of the columns in the SELECT must match
 * what it reads.
 */
#include "BareStudentExport.h"

#include "BareStudentLine.h"

#include <cstdlib>
#include <libpq-fe.h>
#include <string>

using namespace bare;

namespace {

// A view of the one row that a single-row result holds, hence row 0. It does not own the result,
// and a pointer from Text is good only until PQclear. PQgetvalue gives "" for null, which Integer
// turns into 0.
struct ServerRow {
    PGresult* result;
    const char* Text(int column) const { return PQgetvalue(result, 0, column); }
    long long Integer(int column) const { return std::atoll(PQgetvalue(result, 0, column)); }
};

} // namespace

int BareStudentExport(pg_conn* connection, const std::string& path)
{
    Codes codes;
    PGresult* read = PQexec(connection, "SELECT a.\"ID\", c.\"ID\", c.\"CountryCode\", a.\"AreaCode\" FROM "
                                        "\"AreaCodeTable\" a, \"Country\" c WHERE a.\"Country\" = c.\"ID\"");
    if (PQresultStatus(read) != PGRES_TUPLES_OK) {
        PQclear(read);
        return -1;
    }
    for (int at = 0; at < PQntuples(read); ++at)
        codes[std::atoll(PQgetvalue(read, at, 0))] = {std::atoll(PQgetvalue(read, at, 1)),
                                                      Trimmed(PQgetvalue(read, at, 2)),
                                                      Trimmed(PQgetvalue(read, at, 3))};
    PQclear(read);

    BareCsvFile file(path, kHeadings);
    if (PQsendQuery(connection,
                    "SELECT s.\"Name\", s.\"Surname\", c.\"Year\", c.\"Division\", s.\"CountryCode\", s.\"AreaCode\", "
                    "s.\"PhoneNum\", s.\"SendToStudent\", s.\"FathersName\", s.\"FathersSurname\", "
                    "s.\"FathersCountryCode\", s.\"FathersAreaCode\", s.\"FathersPhoneNum\", s.\"SendToFather\", "
                    "s.\"MothersName\", s.\"MothersSurname\", s.\"MothersCountryCode\", s.\"MothersAreaCode\", "
                    "s.\"MothersPhoneNum\", s.\"SendToMother\", s.\"WhoseCost\" FROM \"Student\" s, \"Class\" c "
                    "WHERE s.\"ClassID\" = c.\"ID\" ORDER BY c.\"Year\", c.\"Division\", c.\"ID\", s.\"Surname\", "
                    "s.\"Name\", s.\"ID\"")
        != 1)
        return -1;
    // Has to stand between PQsendQuery and the first PQgetResult. Without it the rows would come
    // together as one PGRES_TUPLES_OK result, and the loop below would write none of them.
    PQsetSingleRowMode(connection);
    int rows = 0;
    bool failed = false;
    std::string line;
    // Read on until null even after an error, or the connection could not take the next command.
    // Three pupils give three PGRES_SINGLE_TUPLE results and then an empty PGRES_TUPLES_OK, which
    // is neither counted nor a failure.
    while (PGresult* result = PQgetResult(connection)) {
        if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
            line.clear();
            AppendPupil(line, ServerRow{result}, codes);
            file.Write(line);
            ++rows;
        } else if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            failed = true;
        }
        PQclear(result);
    }
    file.Commit();
    return failed ? -1 : rows;
}

bool BareRecordStudentExport(pg_conn* connection, int written, const std::string& fileName)
{
    const std::string now = Now();
    const std::string action = std::to_string(kStudentsExported);
    const std::string amount = std::to_string(written);
    // These pointers lead into the strings above, which must live until PQexecParams returns. All
    // five go as text, and the server works out their types from the columns.
    const char* values[] = {now.c_str(), PQuser(connection), action.c_str(), amount.c_str(), fileName.c_str()};
    PGresult* result = PQexecParams(connection,
                                    "INSERT INTO \"ProcessingRecord\" (\"DoneAt\", \"DoneBy\", \"Action\", "
                                    "\"StudentID\", \"ClassID\", \"Amount\", \"FileName\", \"Detail\") VALUES "
                                    "($1, $2, $3, NULL, NULL, $4, $5, '')",
                                    5, nullptr, values, nullptr, nullptr, 0);
    const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return done;
}
