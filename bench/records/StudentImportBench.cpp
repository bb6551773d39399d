// A school's file of 2,000, 20,000 and 118,000 pupils, three numbers each, through
// the import, beside its floor BareImport (BareImport.h: libcsv, hashes, one
// libphonenumber parse and check per number, one prepared INSERT in one
// transaction), every pair interleaved over five rounds or more:
//   BM_Preview      the import window's preview: the file read and every row checked
//                   | BM_BarePreview: the floor without writing
//   BM_Import       vt-students' own path in this process: read, check and write a row
//                   at a time in one transaction | BM_BareImport: the floor writing
//   BM_Tool         vt-students import as a whole process, its lines to /dev/null, with
//                   its peak memory | BM_BareTool: the floor as a program of its own
//   BM_Window       the import window as a whole process (ImportWindowMain.cpp): shown,
//                   the file read and its preview painted, "Uvozi" and the preview
//                   painted again, with its peak memory | BM_BareWindow: the floor
//                   (BareImportWindowMain.cpp), a window of the same size with a field,
//                   a button and a view of a row per pupil over one bare import
#include "BareImport.h"
#include "SchoolRows.h"
#include "TempDatabase.h"
#include "WholeProcess.h"

#include "records/ImportColumns.h"
#include "records/ImportPreview.h"
#include "records/ImportRun.h"
#include "text/CsvReader.h"
#include "text/CsvWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <sqlite3.h>

namespace {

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

QByteArray SchoolFile(int pupils)
{
    QList<QStringList> rows{{"Ime", "Priimek", "Razred", QStringLiteral("Telefon učenca"),
                             QStringLiteral("Ime in Priimek očeta"), QStringLiteral("Telefon očeta"),
                             "Ime in Priimek matere", "Telefon matere"}};
    for (int pupil = 0; pupil < pupils; ++pupil) {
        const QString surname = QStringLiteral("Priimek%1").arg(pupil);
        rows.append({QStringLiteral("Učenec%1").arg(pupil), surname, QString::fromLatin1(kClasses[pupil % 6]),
                     Phone(pupil, 0), QStringLiteral("Oče ") + surname, Phone(pupil, 1),
                     QStringLiteral("Mati ") + surname, Phone(pupil, 2)});
    }
    return WriteCsv(rows);
}

struct School {
    explicit School(int count) : pupils(count)
    {
        for (const char* year : {"7", "8", "9"})
            for (const char* division : {"a", "b"}) InsertClass(db, year, division, "Ana Kos");
        file = folder.filePath(QStringLiteral("ucenci.csv"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(SchoolFile(count)) < 0) std::abort();
    }
    void Empty() { db.Exec("DELETE FROM Student"); }
    int Students() { return int(db.ScalarInteger("SELECT COUNT(*) FROM Student")); }

    int pupils;
    TempDatabase db;
    QTemporaryDir folder;
    QString file;
};

School& TheSchool(int pupils)
{
    static std::map<int, std::unique_ptr<School>> schools;
    auto& school = schools[pupils];
    if (!school) school = std::make_unique<School>(pupils);
    return *school;
}

// The program's peak resident memory in MB, or -1 when it failed.
double RunToEnd(const School& school, const std::vector<std::string>& arguments)
{
    return ::RunToEnd(VT_PEAK_MEMORY_BIN, school.folder.filePath(QStringLiteral("peak")).toStdString(), arguments);
}

void Count(benchmark::State& state, const School& school)
{
    state.counters["rows"] = school.pupils;
    state.counters["rows_per_s"] = benchmark::Counter(school.pupils * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

void BM_Preview(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    for (auto _ : state) {
        const CsvTable table = ReadCsvFile(school.file);
        const QList<ImportRow> rows = PreviewImport(school.db.Podatki(), table.rows,
                                                    ProposeColumns(table.rows.first()), {});
        if (rows.size() != school.pupils || rows.first().action != ImportAction::Add)
            state.SkipWithError("the preview did not add every row");
    }
    Count(state, school);
}

void BM_BarePreview(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    const QByteArray path = school.file.toLocal8Bit();
    for (auto _ : state)
        if (BareImport(path.constData(), school.db.Podatki().Connection(), false, nullptr) != school.pupils)
            state.SkipWithError("the bare preview did not add every row");
    Count(state, school);
}

void BM_Import(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    for (auto _ : state) {
        std::optional<ImportPreviewer> previewer;
        ImportStream stream(school.db.Podatki());
        int rowNumber = 0;
        ReadCsvFileRows(school.file, [&](const QStringList& cells) {
            if (++rowNumber == 1) return void(previewer.emplace(school.db.Podatki(), ProposeColumns(cells),
                                                                ImportOptions{}));
            stream.Write(previewer->Read(rowNumber, cells));
        });
        if (stream.Finish().added != school.pupils) state.SkipWithError("not every row was written");
        state.PauseTiming();
        school.Empty();
        state.ResumeTiming();
    }
    Count(state, school);
}

void BM_BareImport(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    const QByteArray path = school.file.toLocal8Bit();
    for (auto _ : state) {
        BareImport(path.constData(), school.db.Podatki().Connection(), true, nullptr);
        state.PauseTiming();
        if (school.Students() != school.pupils) state.SkipWithError("the bare import did not write every row");
        school.Empty();
        state.ResumeTiming();
    }
    Count(state, school);
}

void TimeProcess(benchmark::State& state, School& school, const std::vector<std::string>& arguments)
{
    double peak = 0;
    for (auto _ : state) {
        const double megabytes = RunToEnd(school, arguments);
        state.PauseTiming();
        if (megabytes < 0 || school.Students() != school.pupils) state.SkipWithError("the import failed");
        peak = std::max(peak, megabytes);
        school.Empty();
        state.ResumeTiming();
    }
    Count(state, school);
    state.counters["peak_MB"] = peak;
}

void BM_Tool(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    TimeProcess(state, school,
                {VT_STUDENTS_BIN, "import", school.file.toStdString(), "--database", school.db.Path().toStdString()});
}

void BM_BareTool(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    TimeProcess(state, school, {VT_BARE_IMPORT_BIN, school.file.toStdString(), school.db.Path().toStdString()});
}

void BM_Window(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    TimeProcess(state, school, {VT_IMPORT_WINDOW_BIN, school.db.Path().toStdString(), school.file.toStdString()});
}

void BM_BareWindow(benchmark::State& state)
{
    School& school = TheSchool(int(state.range(0)));
    TimeProcess(state, school, {VT_BARE_IMPORT_WINDOW_BIN, school.db.Path().toStdString(), school.file.toStdString()});
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(2000)->Arg(20000)->Arg(118000)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_BarePreview)->Apply(Sizes);
BENCHMARK(BM_Preview)->Apply(Sizes);
BENCHMARK(BM_BareImport)->Apply(Sizes);
BENCHMARK(BM_Import)->Apply(Sizes);
BENCHMARK(BM_BareTool)->Apply(Sizes);
BENCHMARK(BM_Tool)->Apply(Sizes);
BENCHMARK(BM_BareWindow)->Apply(Sizes);
BENCHMARK(BM_Window)->Apply(Sizes);

} // namespace
