/*
 * Reads the pupils from a SQLite database, writes them to a CSV file, and can then add one row
 * about it to the record of processing. The area codes go into a hash first, so that the pupils'
 * query needs no joins for a pupil's three numbers. Each row stepped to is then formed by
 * AppendPupil in one reused line and written out. The SELECT's columns must keep the order in
 * which AppendPupil reads them.
 */
#include "BareStudentExport.h"

#include "BareStudentLine.h"

#include <pwd.h>
#include <sqlite3.h>
#include <string>

using namespace bare;

namespace {

// Reads whichever row the statement stands on, so one object serves a whole loop. It does not own
// the statement, and a pointer from Text must be used before the next step or finalize.
struct SqliteRow {
    sqlite3_stmt* statement;
    const char* Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // SQLite gives a null pointer for NULL, from which no std::string may be built.
        return text ? text : "";
    }
    long long Integer(int column) const { return sqlite3_column_int64(statement, column); }
};

} // namespace


int BareStudentExport(sqlite3* connection, const std::string& path)
{
    Codes codes;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection,
                       "SELECT AreaCodeTable.ID, Country.ID, Country.CountryCode, AreaCodeTable.AreaCode FROM "
                       "AreaCodeTable, Country WHERE AreaCodeTable.Country = Country.ID",
                       -1, &statement, nullptr);
    for (const SqliteRow row{statement}; sqlite3_step(statement) == SQLITE_ROW;)
        codes[row.Integer(0)] = {row.Integer(1), Trimmed(row.Text(2)), Trimmed(row.Text(3))};
    sqlite3_finalize(statement);

    BareCsvFile file(path, kHeadings);
    if (sqlite3_prepare_v2(connection,
                           "SELECT Student.Name, Student.Surname, Class.Year, Class.Division, Student.CountryCode, "
                           "Student.AreaCode, Student.PhoneNum, Student.SendToStudent, Student.FathersName, "
                           "Student.FathersSurname, Student.FathersCountryCode, Student.FathersAreaCode, "
                           "Student.FathersPhoneNum, Student.SendToFather, Student.MothersName, "
                           "Student.MothersSurname, Student.MothersCountryCode, Student.MothersAreaCode, "
                           "Student.MothersPhoneNum, Student.SendToMother, Student.WhoseCost FROM Student, Class "
                           "WHERE Student.ClassID = Class.ID ORDER BY Class.Year, Class.Division, Class.ID, "
                           "Student.Surname, Student.Name, Student.ID",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return -1;
    int rows = 0;
    std::string line;
    for (const SqliteRow row{statement}; sqlite3_step(statement) == SQLITE_ROW; ++rows) {
        line.clear();
        AppendPupil(line, row, codes);
        file.Write(line);
    }
    sqlite3_finalize(statement);
    file.Commit();
    return rows;
}

bool BareRecordStudentExport(sqlite3* connection, int written, const std::string& fileName)
{
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(connection,
                       "INSERT INTO ProcessingRecord (DoneAt, DoneBy, Action, StudentID, ClassID, Amount, FileName, "
                       "Detail) VALUES (?, ?, ?, NULL, NULL, ?, ?, '')",
                       -1, &insert, nullptr);
    const std::string now = Now();
    const passwd* user = getpwuid(getuid());
    // Parameters count from 1 and only the question marks count: the two NULLs are written in the
    // statement, so Amount, the sixth column, is parameter 4.
    sqlite3_bind_text(insert, 1, now.c_str(), -1, SQLITE_TRANSIENT);
    // getpwuid gives null for a user without an entry, and the row then says "neznan".
    sqlite3_bind_text(insert, 2, user ? user->pw_name : "neznan", -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 3, kStudentsExported);
    sqlite3_bind_int(insert, 4, written);
    sqlite3_bind_text(insert, 5, fileName.c_str(), -1, SQLITE_TRANSIENT);
    const bool done = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_finalize(insert);
    return done;
}
