// vt-students' export of 2,000, 20,000 and 118,000 pupils (six classes) beside its
// floor, interleaved over five rounds:
//   BM_Export      ExportStudents, as vt-students runs it
//   BM_BareExport  the same file written bare: one plain SQLite statement of the
//                  same join and order stepped to its end, each row's cells formed
//                  (numbers "00386 41 234567", names trimmed), guarded against
//                  formulas and quoted as the program's CSV writer does, written
//                  through a stdio buffer to a file of the owner's alone, flushed
//                  to the disk and renamed into place
// Both files are compared once, so the floor writes what the program writes.
#include "BareCsvCell.h"
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "records/StudentExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace {

struct School {
    explicit School(int count) : pupils(count)
    {
        qint64 classes[6];
        int at = 0;
        for (const char* year : {"7", "8", "9"})
            for (const char* division : {"a", "b"}) classes[at++] = InsertClass(db, year, division, "Ana Kos");
        db.Exec("BEGIN");
        for (int pupil = 0; pupil < pupils; ++pupil) {
            StudentRow row;
            row.name = QStringLiteral("Učenec%1").arg(pupil);
            row.surname = QStringLiteral("Priimek%1").arg(pupil % 997);
            row.classId = classes[pupil % 6];
            row.fathersName = QStringLiteral("=Oče");
            row.studentPhone.number = QString::number(200000 + pupil % 700000);
            row.sendToFather = true;
            InsertStudent(db, row);
        }
        db.Exec("COMMIT");
    }
    const int pupils;
    TempDatabase db;
    QTemporaryDir folder;
};

School& TheSchool(int pupils)
{
    static std::map<int, std::unique_ptr<School>> schools;
    auto& school = schools[pupils];
    if (!school) school = std::make_unique<School>(pupils);
    return *school;
}

std::string Trimmed(const char* text)
{
    std::string value = text ? text : "";
    const size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

const char* Text(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? text : "";
}

struct Code {
    int countryId;
    std::string countryCode;
    std::string areaCode;
};

int BareExport(sqlite3* connection, const std::string& path)
{
    std::unordered_map<int, Code> codes;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection,
                       "SELECT AreaCodeTable.ID, Country.ID, Country.CountryCode, AreaCodeTable.AreaCode FROM "
                       "AreaCodeTable, Country WHERE AreaCodeTable.Country = Country.ID",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        codes[sqlite3_column_int(statement, 0)] = {sqlite3_column_int(statement, 1), Trimmed(Text(statement, 2)),
                                                   Trimmed(Text(statement, 3))};
    sqlite3_finalize(statement);

    const std::string temporary = path + ".part";
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::FILE* file = fdopen(descriptor, "wb");
    static char buffer[64 * 1024];
    std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
    std::fputs("\xEF\xBB\xBFIme;Priimek;Razred;Telefon učenca;Pošiljam učencu;Ime in Priimek očeta;Telefon očeta;"
               "Pošiljam očetu;Ime in Priimek matere;Telefon matere;Pošiljam materi;Stroške plača\r\n",
               file);
    sqlite3_prepare_v2(connection,
                       "SELECT Student.Name, Student.Surname, Class.Year, Class.Division, Student.CountryCode, "
                       "Student.AreaCode, Student.PhoneNum, Student.SendToStudent, Student.FathersName, "
                       "Student.FathersSurname, Student.FathersCountryCode, Student.FathersAreaCode, "
                       "Student.FathersPhoneNum, Student.SendToFather, Student.MothersName, Student.MothersSurname, "
                       "Student.MothersCountryCode, Student.MothersAreaCode, Student.MothersPhoneNum, "
                       "Student.SendToMother, Student.WhoseCost FROM Student, Class WHERE Student.ClassID = Class.ID "
                       "ORDER BY Class.Year, Class.Division, Class.ID, Student.Surname, Student.Name, Student.ID",
                       -1, &statement, nullptr);
    const auto number = [&](int at) {
        const std::string subscriber = Trimmed(Text(statement, at + 2));
        if (subscriber.empty()) return std::string();
        const auto code = codes.find(sqlite3_column_int(statement, at + 1));
        if (code == codes.end() || code->second.countryId != sqlite3_column_int(statement, at)
            || code->second.countryCode.empty())
            return std::string(Text(statement, at + 2));
        return "00" + code->second.countryCode + " " + code->second.areaCode + " " + subscriber;
    };
    const auto person = [&](int at) {
        return Trimmed((Trimmed(Text(statement, at)) + " " + Trimmed(Text(statement, at + 1))).c_str());
    };
    const auto yesNo = [&](int at) { return std::string(sqlite3_column_int(statement, at) ? "da" : "ne"); };
    int rows = 0;
    std::string line;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        line.clear();
        AppendBareCsvCell(line, Trimmed(Text(statement, 0)), true);
        AppendBareCsvCell(line, Trimmed(Text(statement, 1)), false);
        AppendBareCsvCell(line, Trimmed(Text(statement, 2)) + "." + Trimmed(Text(statement, 3)), false);
        AppendBareCsvCell(line, number(4), false);
        AppendBareCsvCell(line, yesNo(7), false);
        AppendBareCsvCell(line, person(8), false);
        AppendBareCsvCell(line, number(10), false);
        AppendBareCsvCell(line, yesNo(13), false);
        AppendBareCsvCell(line, person(14), false);
        AppendBareCsvCell(line, number(16), false);
        AppendBareCsvCell(line, yesNo(19), false);
        const std::string cost = Text(statement, 20);
        AppendBareCsvCell(line, cost == "0" ? "Šola" : cost == "1" ? "Družina" : "", false);
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), file);
        ++rows;
    }
    sqlite3_finalize(statement);
    std::fflush(file);
    fsync(descriptor);
    std::fclose(file);
    std::rename(temporary.c_str(), path.c_str());
    return rows;
}

void BM_Export(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    const QString path = school.folder.filePath(QStringLiteral("izvoz.csv"));
    for (auto _ : state)
        if (ExportStudents(school.db.Podatki(), path, std::nullopt) != school.pupils)
            state.SkipWithError("not every pupil was written");
    state.counters["rows"] = school.pupils;
}

void BM_BareExport(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    const std::string path = school.folder.filePath(QStringLiteral("bare.csv")).toStdString();
    for (auto _ : state)
        if (BareExport(school.db.Podatki().Connection(), path) != school.pupils)
            state.SkipWithError("not every pupil was written");
    // The floor must write the very file the program writes.
    const QString project = school.folder.filePath(QStringLiteral("izvoz.csv"));
    ExportStudents(school.db.Podatki(), project, std::nullopt);
    QFile mine(project), bare(QString::fromStdString(path));
    if (!mine.open(QIODevice::ReadOnly) || !bare.open(QIODevice::ReadOnly) || mine.readAll() != bare.readAll())
        state.SkipWithError("the bare file differs from the program's");
    state.counters["rows"] = school.pupils;
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(2000)->Arg(20000)->Arg(118000)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_BareExport)->Apply(Sizes);
BENCHMARK(BM_Export)->Apply(Sizes);

} // namespace
