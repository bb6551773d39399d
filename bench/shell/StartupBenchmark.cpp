// Start-up to the shown main window (the data module, every window and their
// loading) at 2,000 and at 20,000 students, all of them in the recipient list.
// The reference, in the same run: the rows the main window shows read with plain
// SQLite on a connection of its own, and the same widgets filled and shown in a
// bare window.
#include "BigSchool.h"
#include "StartupLoop.h"

#include "data/SlovenianCollation.h"
#include "shell/MainUnit.h"
#include "shell/VeltranoApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

void BM_StartToShownMainWindow(benchmark::State& state)
{
    TimeStartToShownMainWindow(BigSchool::OfSize(int(state.range(0))).db.Path(), state);
}

// What the main window shows at start, read bare and put into the same widgets.
void ShowBareWindow(sqlite3* connection, benchmark::State& state)
{
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* list = new QListWidget(client);
    list->addItems(ReadRowsBare(connection, kShownRecipientRows));
    auto* classes = new QComboBox(client);
    classes->addItems(ReadRowsBare(connection, "SELECT Year || '. ' || Division || ', ' || TeacherName FROM Class "
                                               "ORDER BY Year COLLATE SLOVENIAN, Division COLLATE SLOVENIAN, ID"));
    auto* types = new QComboBox(client);
    types->addItems(ReadRowsBare(connection, "SELECT ShortDesc FROM Sporocila ORDER BY ShortDesc COLLATE SLOVENIAN"));
    const QStringList students = ReadRowsBare(
        connection, "SELECT Name || ' ' || Surname FROM Student WHERE ClassID = (SELECT ID FROM Class ORDER BY Year "
                    "COLLATE SLOVENIAN, Division COLLATE SLOVENIAN, ID LIMIT 1) ORDER BY Surname COLLATE SLOVENIAN, "
                    "Name COLLATE SLOVENIAN, ID");
    for (int i = 0; i < students.size(); ++i)
        (new QCheckBox(students[i], client))->setGeometry(24 + 136 * (i / 13), 24 + 22 * (i % 13), 132, 20);
    window.resize(780, 565);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not shown");
}

void BM_StartupReference(benchmark::State& state)
{
    BigSchool& school = BigSchool::OfSize(int(state.range(0)));
    const QByteArray path = school.db.Path().toUtf8();
    for (auto _ : state) {
        sqlite3* connection = nullptr;
        sqlite3_open_v2(path.constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        // The program's collation, so the classes and students come in its order.
        RegisterSlovenianCollation(connection);
        ShowBareWindow(connection, state);
        sqlite3_close(connection);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_StartupReference)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToShownMainWindow)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
