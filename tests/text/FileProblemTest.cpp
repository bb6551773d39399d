/*
 * Checks the Slovenian reason given for a failed read or write by making the operating system
 * refuse for real. Each attempt function stages one failure and passes the file object, with its
 * error still set, to FileReadProblem or FileWriteProblem. If the failure does not come about, for
 * example under an account that may write everywhere, the attempt returns nothing and the test is
 * skipped instead of failed.
 */
#include "text/FileProblem.h"
#include "CaseName.h"
#include "WithoutWriteAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/resource.h>

namespace {

// Each attempt fails as staff would meet it and gives the reason the program shows;
// nothing when this machine cannot stage the failure.
using Attempt = std::optional<QString> (*)(const QDir& folder);

std::optional<QString> ReadStopsPartWay(const QDir&)
{
    // Reading a process's memory from address 0 fails with an input/output error.
    QFile file(QStringLiteral("/proc/self/mem"));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The bytes are thrown away; the call is there to set the file's error.
    file.readAll();
    if (file.error() == QFileDevice::NoError) return std::nullopt;
    return FileReadProblem(file.fileName(), file);
}

std::optional<QString> ReadWithTooManyFilesOpen(const QDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("ucenci.csv"));
    QFile made(path);
    if (!made.open(QIODevice::WriteOnly)) return std::nullopt;
    made.close();
    rlimit before{};
    getrlimit(RLIMIT_NOFILE, &before);
    rlimit few = before;
    // Lowers only the soft limit, which a process may raise again up to the hard one. Descriptors
    // 0 to 2 are normally taken, so the next open would need number 3, which a limit of 3 does not
    // allow.
    few.rlim_cur = 3;
    setrlimit(RLIMIT_NOFILE, &few);
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    // The limit holds for the whole process, so it is restored before either return.
    setrlimit(RLIMIT_NOFILE, &before);
    if (opened) return std::nullopt;
    return FileReadProblem(path, file);
}

std::optional<QString> WriteIntoReadOnlyFolder(const QDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("ucenci.csv"));
    // Lives until the function returns, so the folder is still locked while the reason is worked
    // out. QSaveFile writes a new file beside the target, which is why the folder's permission
    // decides here.
    const WithoutWriteAccess readOnly(folder.path());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) return std::nullopt;
    return FileWriteProblem(path, file);
}

std::optional<QString> WriteReadOnlyFile(const QDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("ucenci.csv"));
    QFile made(path);
    if (!made.open(QIODevice::WriteOnly)) return std::nullopt;
    made.close();
    const WithoutWriteAccess readOnly(path);
    // QFile opens the existing file itself, so here the file's own permission counts, not the
    // folder's.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) return std::nullopt;
    return FileWriteProblem(path, file);
}

std::optional<QString> WriteOntoAFullDisk(const QDir&)
{
    // Every write to this device fails as on a disk with no room left.
    QFile file(QStringLiteral("/dev/full"));
    if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
    // The nine bytes may only reach QFile's buffer, in which case write succeeds; flush pushes
    // them to the device, where the failure shows.
    if (file.write("vrstica\r\n") == 9 && file.flush()) return std::nullopt;
    return FileWriteProblem(file.fileName(), file, 9);
}

std::optional<QString> WriteAProgramThatRuns(const QDir&)
{
    // The system keeps a running program's file from being written ("text file busy").
    QFile file(QCoreApplication::applicationFilePath());
    // ReadWrite does not truncate. WriteOnly would empty the test program if the system did let it
    // be opened.
    if (file.open(QIODevice::ReadWrite)) return std::nullopt;
    return FileWriteProblem(file.fileName(), file);
}

struct ReasonCase {
    const char* name;
    Attempt attempt;
    const char* reason; // FOLDER stands for the test's folder
};

using CaseTable::PrintTo;

class FileProblemReasons : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(FileProblemReasons, AreSlovenianAndNameTheCause)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QDir folder(temporary.path());
    const std::optional<QString> reason = GetParam().attempt(folder);
    if (!reason) GTEST_SKIP() << "this machine cannot stage the failure";
    QString expected = QString::fromUtf8(GetParam().reason);
    expected.replace(QStringLiteral("FOLDER"), QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(reason->toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileProblemReasons,
    ::testing::Values(
        ReasonCase{"ReadStopsPartWay", &ReadStopsPartWay, "branje se je ustavilo zaradi napake diska ali omrežja"},
        ReasonCase{"ReadWithTooManyFilesOpen", &ReadWithTooManyFilesOpen,
                   "odprtih je preveč datotek; zaprite kakšen program in poskusite znova"},
        ReasonCase{"WriteIntoReadOnlyFolder", &WriteIntoReadOnlyFolder, "ni dovoljenja za pisanje v mapo FOLDER"},
        ReasonCase{"WriteReadOnlyFile", &WriteReadOnlyFile, "ni dovoljenja za pisanje v datoteko"},
        ReasonCase{"WriteOntoAFullDisk", &WriteOntoAFullDisk, "na disku ni več prostora"},
        ReasonCase{"WriteAProgramThatRuns", &WriteAProgramThatRuns,
                   "datoteko ima morda odprto ali zaklenjeno drug program"}),
    CaseName());

} // namespace
