// A school's file of 2,000 pupils: its preview (read, columns, every row checked
// against the stored classes, pupils and phone codes, each number parsed) and its
// import in one transaction, beside the same rows inserted bare: one prepared
// INSERT stepped 2,000 times in one transaction of the plain engine.
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "records/ImportColumns.h"
#include "records/ImportPreview.h"
#include "records/ImportRun.h"
#include "text/CsvReader.h"
#include "text/CsvWriter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <array>
#include <sqlite3.h>
#include <vector>

namespace {

// The number of data rows in the generated file, without its header; the import is also checked
// against it.
constexpr int kPupils = 2000;
// Six spellings of the classes that School creates, with and without the dot and the space, so
// matching a cell to a stored class takes more than comparing text. A class added here needs its
// counterpart in School.
const char* const kClasses[] = {"7.a", "7. b", "8a", "8.b", "9. a", "9b"};
const char* const kPhoneForms[] = {"041 %1", "+386 31 %1", "00386 40 %1", "051/%1"};

// Makes a number for one person of a pupil: 0 the pupil, 1 the father, 2 the mother. The
// subscriber part lies between 200000 and 899999, so it has six digits, and no two of the 6,000
// are equal. Pupil 10's mother: 370 + 202 gives 200572, and (10 + 2) % 4 picks the first form, so
// "041 200572".
QString Phone(int pupil, int person)
{
    const int subscriber = 200000 + (pupil * 37 + person * 101) % 700000;
    return QString::fromLatin1(kPhoneForms[(pupil + person) % 4]).arg(subscriber);
}

QByteArray SchoolFile()
{
    // The header comes first, since Preview proposes the columns from the first row. The cells
    // appended below must keep its order.
    QList<QStringList> rows{{"Ime", "Priimek", "Razred", QStringLiteral("Telefon učenca"),
                             QStringLiteral("Ime in Priimek očeta"), QStringLiteral("Telefon očeta"),
                             "Ime in Priimek matere", "Telefon matere"}};
    for (int pupil = 0; pupil < kPupils; ++pupil) {
        const QString surname = QStringLiteral("Priimek%1").arg(pupil);
        // The pupil's name and surname have a column each, while each parent's stand together in
        // one cell. Pupil 8 gets class 8 % 6 = 2, spelled "8a".
        rows.append({QStringLiteral("Učenec%1").arg(pupil), surname, QString::fromLatin1(kClasses[pupil % 6]),
                     Phone(pupil, 0), QStringLiteral("Oče ") + surname, Phone(pupil, 1),
                     QStringLiteral("Mati ") + surname, Phone(pupil, 2)});
    }
    return WriteCsv(rows);
}

// A database with the six classes but no pupils, and the CSV file as bytes in memory, so reading
// from disk is no part of any measurement.
struct School {
    School()
    {
        for (const char* year : {"7", "8", "9"})
            for (const char* division : {"a", "b"}) InsertClass(db, year, division, "Ana Kos");
        file = SchoolFile();
    }
    // Parses the bytes anew on each call, so the preview benchmark also times the CSV reader. The
    // header row is passed on together with the data rows.
    QList<ImportRow> Preview()
    {
        const CsvTable table = ReadCsv(file);
        return PreviewImport(db.Podatki(), table.rows, ProposeColumns(table.rows.first()), {});
    }
    TempDatabase db;
    QByteArray file;
};

School& TheSchool()
{
    static School school;
    return school;
}

// Removes the pupils but leaves the classes, so the class IDs in rows previewed earlier stay valid
// for the next iteration.
void Empty(School& school)
{
    school.db.Exec("DELETE FROM Student");
}

void BM_PreviewImport(benchmark::State& state)
{
    School& school = TheSchool();
    for (auto _ : state) benchmark::DoNotOptimize(school.Preview());
    state.counters["rows"] = kPupils;
}

void BM_Import(benchmark::State& state)
{
    School& school = TheSchool();
    // Previewed once, before the loop, so only the writing is timed.
    const QList<ImportRow> rows = school.Preview();
    for (auto _ : state) {
        const ImportSummary summary = RunImport(school.db.Podatki(), rows);
        // A run that left rows out would look fast, so it is reported as an error instead of a
        // time.
        if (summary.added != kPupils) state.SkipWithError("not every row was written");
        state.PauseTiming();
        Empty(school);
        state.ResumeTiming();
    }
    state.counters["rows"] = kPupils;
}

// The same 2,000 rows, already split, through one prepared statement.
void BM_BareInsert(benchmark::State& state)
{
    School& school = TheSchool();
    const QList<ImportRow> rows = school.Preview();
    sqlite3* connection = school.db.Podatki().Connection();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        connection,
        "INSERT INTO Student (Name, Surname, CountryCode, AreaCode, PhoneNum, SendToStudent, FathersName, "
        "FathersSurname, FathersCountryCode, FathersAreaCode, FathersPhoneNum, SendToFather, MothersName, "
        "MothersSurname, MothersCountryCode, MothersAreaCode, MothersPhoneNum, SendToMother, WhoseCost, "
        "ClassID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &insert, nullptr);
    // The nine texts of each row, converted to UTF-8 before the clock starts. They are bound
    // without a copy, so this vector must stay alive and unchanged until the last step.
    std::vector<std::array<QByteArray, 9>> texts;
    for (const ImportRow& row : rows) {
        const StudentRecord& r = row.record;
        texts.push_back({r.name.toUtf8(), r.surname.toUtf8(), r.studentPhone.number.toUtf8(), r.fathersName.toUtf8(),
                         r.fathersSurname.toUtf8(), r.fatherPhone.number.toUtf8(), r.mothersName.toUtf8(),
                         r.mothersSurname.toUtf8(), r.motherPhone.number.toUtf8()});
    }
    for (auto _ : state) {
        sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (qsizetype index = 0; index < rows.size(); ++index) {
            const StudentRecord& r = rows.at(index).record;
            const auto& t = texts.at(size_t(index));
            // Binds the four neighbouring columns of one phone, country, area code, number and
            // send flag, from parameter at onwards: phone(9, ...) fills 9 to 12. The names fill
            // the gaps between the three calls, so a change to the column list shifts these
            // numbers too.
            const auto phone = [&](int at, const PhoneEntry& entry, const QByteArray& number) {
                sqlite3_bind_int(insert, at, entry.countryId);
                sqlite3_bind_int(insert, at + 1, entry.areaCodeId);
                sqlite3_bind_text(insert, at + 2, number.constData(), int(number.size()), SQLITE_STATIC);
                sqlite3_bind_int(insert, at + 3, entry.send);
            };
            sqlite3_bind_text(insert, 1, t[0].constData(), int(t[0].size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, t[1].constData(), int(t[1].size()), SQLITE_STATIC);
            phone(3, r.studentPhone, t[2]);
            sqlite3_bind_text(insert, 7, t[3].constData(), int(t[3].size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 8, t[4].constData(), int(t[4].size()), SQLITE_STATIC);
            phone(9, r.fatherPhone, t[5]);
            sqlite3_bind_text(insert, 13, t[6].constData(), int(t[6].size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 14, t[7].constData(), int(t[7].size()), SQLITE_STATIC);
            phone(15, r.motherPhone, t[8]);
            sqlite3_bind_int(insert, 19, 0);
            sqlite3_bind_int(insert, 20, r.classId);
            sqlite3_step(insert);
            // Makes the statement ready for the next row; values cannot be bound to it again
            // before this.
            sqlite3_reset(insert);
        }
        sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        // Runs after the commit and off the clock, so each iteration inserts into an empty Student
        // table.
        Empty(school);
        state.ResumeTiming();
    }
    // The connection belongs to the shared School and outlives this benchmark, so the statement
    // has to be released here.
    sqlite3_finalize(insert);
    state.counters["rows"] = kPupils;
}

// No arguments here: the number of rows is fixed by kPupils, because the file is made once for the
// shared school.
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewImport)->Unit(benchmark::kMillisecond);

} // namespace
