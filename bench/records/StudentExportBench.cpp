// vt-students' export of 2,000, 20,000 and 118,000 pupils (six classes) beside its
// floor BareStudentExport (BareStudentExport.h: one plain statement read to its
// end, the same cells formed, guarded and quoted, a stdio buffer, flushed and
// renamed into place), every pair interleaved over five rounds:
//   BM_Export         ExportStudents in this process, on the file | BM_BareExport
//   BM_Tool           vt-students export as a whole process on the file, with its
//                     line in the record of processing and its peak memory
//                     | BM_BareTool: the floor as a program of its own, writing the
//                     same line
//   BM_ServerExport   ExportStudents in this process on the PostgreSQL server (the
//                     tests' private cluster over its Unix socket), with how far the
//                     export raised this process's memory | BM_BareServerExport:
//                     the floor through bare libpq in single-row mode
//   BM_ServerTool     vt-students export as a whole process on the server
//                     | BM_BareServerTool: the floor's program on the server
// The floor is one program per engine, each loading only its engine's library.
// The files are compared once, so the floor writes what the program writes.
#include "BareStudentExport.h"
#include "PeakResident.h"
#include "SchoolRows.h"
#include "TempDatabase.h"
#include "WholeProcess.h"

#include "records/StudentExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct School {
    School(int count, Backend backend) : pupils(count), db(TempDatabase::Content::ReferenceRows, backend)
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
    std::string File(const char* name) const { return folder.filePath(QString::fromLatin1(name)).toStdString(); }

    const int pupils;
    TempDatabase db;
    QTemporaryDir folder;
};

School& TheSchool(int pupils, Backend backend)
{
    static std::map<std::pair<int, Backend>, std::unique_ptr<School>> schools;
    auto& school = schools[{pupils, backend}];
    if (!school) school = std::make_unique<School>(pupils, backend);
    return *school;
}

// The floor must write the very file the program writes.
void CompareFiles(benchmark::State& state, const std::string& program, const std::string& bare)
{
    QFile mine(QString::fromStdString(program)), floor(QString::fromStdString(bare));
    if (!mine.open(QIODevice::ReadOnly) || !floor.open(QIODevice::ReadOnly) || mine.readAll() != floor.readAll())
        state.SkipWithError("the bare file differs from the program's");
}

void InProcess(benchmark::State& state, Backend backend, bool bare)
{
    School& school = TheSchool(int(state.range(0)), backend);
    const std::string path = school.File(bare ? "bare.csv" : "izvoz.csv");
    PGconn* server = nullptr;
    if (bare && backend == Backend::Server) server = PQconnectdb(school.db.Path().toUtf8().constData());
    double rise = 0;
    for (auto _ : state) {
        const PeakResident peak;
        const int written = !bare ? ExportStudents(school.db.Podatki(), QString::fromStdString(path), std::nullopt)
                            : server ? BareStudentExport(server, path)
                                     : BareStudentExport(school.db.Podatki().Connection(), path);
        rise = std::max(rise, peak.RiseMB());
        if (written != school.pupils) state.SkipWithError("not every pupil was written");
    }
    if (server) PQfinish(server);
    if (bare) {
        const std::string program = school.File("izvoz.csv");
        ExportStudents(school.db.Podatki(), QString::fromStdString(program), std::nullopt);
        CompareFiles(state, program, path);
    }
    state.counters["rows"] = school.pupils;
    state.counters["rise_MB"] = rise;
}

void WholeProcess(benchmark::State& state, Backend backend, bool bare)
{
    School& school = TheSchool(int(state.range(0)), backend);
    const std::string database = school.db.Path().toStdString();
    const auto program = [&](const std::string& path) {
        return std::vector<std::string>{VT_STUDENTS_BIN, "export", path, "--database", database, "--replace"};
    };
    const std::string path = school.File(bare ? "bare-tool.csv" : "tool.csv");
    const std::vector<std::string> arguments =
        !bare                        ? program(path)
        : backend == Backend::Server ? std::vector<std::string>{VT_BARE_SERVER_STUDENT_EXPORT_BIN, database, path}
                                     : std::vector<std::string>{VT_BARE_STUDENT_EXPORT_BIN, database, path};
    double peak = 0;
    for (auto _ : state) {
        const double megabytes = RunToEnd(VT_PEAK_MEMORY_BIN, school.File("peak"), arguments);
        if (megabytes < 0) state.SkipWithError("the export failed");
        peak = std::max(peak, megabytes);
    }
    if (bare) {
        const std::string programs = school.File("tool.csv");
        if (RunToEnd(VT_PEAK_MEMORY_BIN, school.File("peak"), program(programs)) < 0)
            state.SkipWithError("the program's export failed");
        CompareFiles(state, programs, path);
    }
    state.counters["rows"] = school.pupils;
    state.counters["peak_MB"] = peak;
}

void BM_Export(benchmark::State& state)
{
    InProcess(state, Backend::File, false);
}

void BM_BareExport(benchmark::State& state)
{
    InProcess(state, Backend::File, true);
}

void BM_Tool(benchmark::State& state)
{
    WholeProcess(state, Backend::File, false);
}

void BM_BareTool(benchmark::State& state)
{
    WholeProcess(state, Backend::File, true);
}

void BM_ServerExport(benchmark::State& state)
{
    InProcess(state, Backend::Server, false);
}

void BM_BareServerExport(benchmark::State& state)
{
    InProcess(state, Backend::Server, true);
}

void BM_ServerTool(benchmark::State& state)
{
    WholeProcess(state, Backend::Server, false);
}

void BM_BareServerTool(benchmark::State& state)
{
    WholeProcess(state, Backend::Server, true);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(2000)->Arg(20000)->Arg(118000)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Export)->Apply(Sizes);
BENCHMARK(BM_BareExport)->Apply(Sizes);
BENCHMARK(BM_Tool)->Apply(Sizes);
BENCHMARK(BM_BareTool)->Apply(Sizes);
BENCHMARK(BM_ServerExport)->Apply(Sizes);
BENCHMARK(BM_BareServerExport)->Apply(Sizes);
BENCHMARK(BM_ServerTool)->Apply(Sizes);
BENCHMARK(BM_BareServerTool)->Apply(Sizes);

} // namespace
