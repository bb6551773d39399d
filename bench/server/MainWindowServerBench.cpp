// The main window on a school of 20,000 students kept on the PostgreSQL server
// (over its Unix socket), each figure beside a floor in the same run: the same rows
// read by bare libpq on a connection of its own and put into the same widgets.
//   Startup:     start-up to the shown main window (connection, every window and
//                its loading) beside a bare program that connects, reads the rows
//                the window shows and shows them in the same widgets, with the same
//                menus and tool buttons (AddNavigationBare).
//   ChooseClass: a class of a sixth of the school chosen, then the class of 20,
//                each shown (its events delivered, its boxes polished and painted)
//                before the next key. The floor reads the same students and makes
//                the same boxes where the window places them, without the
//                program's names, tooltips, tab order and key handling.
//   AddToList:   "Dodaj v seznam" adding the class of 20 before everyone else
//                listed: the floor makes the same writes (20 inserts, the moved
//                positions, one by one as the program does) in one transaction,
//                with one read of the list sorted by collation keys; every
//                statement, as the program's, names the user's own rows.
#include "BareListOrder.h"
#include "BareNavigation.h"
#include "BareStudentBoxes.h"
#include "BigSchool.h"
#include "StartupLoop.h"

#include "shell/MainUnit.h"
#include "shell/VeltranoApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <libpq-fe.h>
#include <stdexcept>

namespace {

constexpr int kStudents = 20000;

// The school as a server holds it in its steady state: with the statistics its
// autovacuum gathers a while after the rows came.
BigSchool& ServerSchool()
{
    static BigSchool& school = [] () -> BigSchool& {
        BigSchool& made = BigSchool::OfSize(kStudents, Backend::Server);
        made.db.Exec(QStringLiteral("ANALYZE"));
        return made;
    }();
    return school;
}

// With the program's session settings, so that the floor differs from it by the program's work only.
PGconn* ConnectBare(const QString& location)
{
    PGconn* connection = PQconnectdb(location.toUtf8().constData());
    if (PQstatus(connection) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(connection));
    PQclear(PQexec(connection, "SET synchronous_commit TO on; SET lock_timeout TO 250"));
    return connection;
}

// Runs one statement and reads every column of every row as text, joined by a tab.
QStringList ReadRowsBare(PGconn* connection, const char* sql)
{
    PGresult* result = PQexec(connection, sql);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(connection));
    QStringList rows;
    rows.reserve(PQntuples(result));
    const int columns = PQnfields(result);
    for (int row = 0; row < PQntuples(result); ++row) {
        QString text;
        for (int column = 0; column < columns; ++column) {
            if (column > 0) text += u'\t';
            text += QString::fromUtf8(PQgetvalue(result, row, column));
        }
        rows << text;
    }
    PQclear(result);
    return rows;
}

void Exec(PGconn* connection, const char* sql)
{
    PGresult* result = PQexec(connection, sql);
    if (PQresultStatus(result) != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(connection));
    PQclear(result);
}

constexpr const char* kShownRows =
    "SELECT c.\"Year\" || '.' || c.\"Division\" || ', ' || s.\"Name\" || ' ' || s.\"Surname\" FROM \"ListBoxFeed\" "
    "AS lbf JOIN \"Student\" AS s ON lbf.\"StudentID\" = s.\"ID\" JOIN \"Class\" AS c ON s.\"ClassID\" = c.\"ID\" "
    "WHERE lbf.\"Owner\" = current_user::text ORDER BY lbf.\"ListBoxPosition\"";

void BM_ServerStartToShownMainWindow(benchmark::State& state)
{
    TimeStartToShownMainWindow(ServerSchool().db.Path(), state);
}

void BM_ServerStartupFloor(benchmark::State& state)
{
    const QString location = ServerSchool().db.Path();
    for (auto _ : state) {
        PGconn* connection = ConnectBare(location);
        QMainWindow window;
        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        AddNavigationBare(window, client);
        auto* list = new QListWidget(client);
        // As the program's list: every row one line, laid out from the first.
        list->setUniformItemSizes(true);
        list->addItems(ReadRowsBare(connection, kShownRows));
        auto* classes = new QComboBox(client);
        classes->addItems(ReadRowsBare(connection, "SELECT \"Year\" || '. ' || \"Division\" || ', ' || \"TeacherName\" "
                                                   "FROM \"Class\" ORDER BY \"Year\" COLLATE slovenian, \"Division\" "
                                                   "COLLATE slovenian, \"ID\""));
        auto* types = new QComboBox(client);
        types->addItems(
            ReadRowsBare(connection, "SELECT \"ShortDesc\" FROM \"Sporocila\" ORDER BY \"ShortDesc\" COLLATE slovenian"));
        const QStringList students = ReadRowsBare(
            connection, "SELECT \"Name\" || ' ' || \"Surname\" FROM \"Student\" WHERE \"ClassID\" = (SELECT \"ID\" "
                        "FROM \"Class\" ORDER BY \"Year\" COLLATE slovenian, \"Division\" COLLATE slovenian, \"ID\" "
                        "LIMIT 1) ORDER BY \"Surname\" COLLATE slovenian, \"Name\" COLLATE slovenian, \"ID\"");
        for (int i = 0; i < students.size(); ++i)
            (new QCheckBox(students[i], client))->setGeometry(24 + 136 * (i / 13), 24 + 22 * (i % 13), 132, 20);
        window.resize(780, 565);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not shown");
        PQfinish(connection);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

std::unique_ptr<VeltranoApplication> StartProgram(benchmark::State& state)
{
    auto veltrano = std::make_unique<VeltranoApplication>(ServerSchool().db.Path());
    veltrano->ShowMainWindow();
    if (!QTest::qWaitForWindowExposed(&veltrano->MainForm())) state.SkipWithError("main window not shown");
    return veltrano;
}

template <typename Control>
Control* Find(VeltranoApplication& veltrano, const char* name)
{
    return veltrano.MainForm().findChild<Control*>(QString::fromLatin1(name));
}

void BM_ServerChooseClass(benchmark::State& state)
{
    ServerSchool();
    auto veltrano = StartProgram(state);
    auto* classes = Find<QComboBox>(*veltrano, "ListRazredov");
    for (auto _ : state) {
        QTest::keyClick(classes, Qt::Key_Down);
        QCoreApplication::processEvents();
        QTest::keyClick(classes, Qt::Key_Up);
        QCoreApplication::processEvents();
    }
    if (classes->currentIndex() != 0) state.SkipWithError("the class list moved");
}

void BM_ServerChooseClassFloor(benchmark::State& state)
{
    PGconn* connection = ConnectBare(ServerSchool().db.Path());
    QWidget holder;
    holder.resize(476, 313);
    holder.show();
    if (!QTest::qWaitForWindowExposed(&holder)) state.SkipWithError("holder not shown");
    const char* const classStudents[] = {
        "SELECT \"ID\", \"Name\" || ' ' || \"Surname\" FROM \"Student\" WHERE \"ClassID\" = (SELECT MIN(\"ID\") FROM "
        "\"Class\") ORDER BY \"Surname\" COLLATE slovenian, \"Name\" COLLATE slovenian, \"ID\"",
        "SELECT \"ID\", \"Name\" || ' ' || \"Surname\" FROM \"Student\" WHERE \"ClassID\" = (SELECT MAX(\"ID\") FROM "
        "\"Class\") ORDER BY \"Surname\" COLLATE slovenian, \"Name\" COLLATE slovenian, \"ID\""};
    std::vector<QCheckBox*> boxes;
    for (auto _ : state) {
        for (const char* sql : classStudents) {
            ShowStudentBoxesBare(holder, boxes, ReadRowsBare(connection, sql));
            QCoreApplication::processEvents();
        }
    }
    PQfinish(connection);
}

// Back to everyone but the class of 20, listed after it as before.
void UnlistSmallClass()
{
    TempDatabase& db = ServerSchool().db;
    db.Exec(QStringLiteral("DELETE FROM ListBoxFeed WHERE StudentID IN (SELECT ID FROM Student WHERE ClassID = "
                           "(SELECT MAX(ID) FROM Class))"));
    db.Exec(QStringLiteral("UPDATE ListBoxFeed SET ListBoxPosition = ListBoxPosition - 20"));
}

void BM_ServerAddToList(benchmark::State& state)
{
    ServerSchool();
    auto veltrano = StartProgram(state);
    auto* selectAll = Find<QCheckBox>(*veltrano, "CheckAll");
    QTest::mouseClick(selectAll, Qt::LeftButton, {}, QPoint(8, selectAll->height() / 2));
    auto* add = Find<QPushButton>(*veltrano, "FillTheListBox");
    auto* list = Find<QListWidget>(*veltrano, "SeznamIzbranih");
    for (auto _ : state) {
        QTest::mouseClick(add, Qt::LeftButton);
        state.PauseTiming();
        if (list->count() != kStudents) state.SkipWithError("the class was not added");
        UnlistSmallClass();
        state.ResumeTiming();
    }
}

void ExecPrepared(PGconn* connection, const char* name, const QByteArray& first, const QByteArray& second = {})
{
    const char* values[] = {first.constData(), second.constData()};
    PGresult* result = PQexecPrepared(connection, name, second.isNull() ? 1 : 2, values, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_COMMAND_OK) throw std::runtime_error(PQerrorMessage(connection));
    PQclear(result);
}

void BM_ServerAddToListFloor(benchmark::State& state)
{
    BigSchool& school = ServerSchool();
    PGconn* connection = ConnectBare(school.db.Path());
    // The user's name as a constant, as the program binds it: the list's key serves each statement.
    char* quoted = PQescapeLiteral(connection, PQuser(connection), strlen(PQuser(connection)));
    const QByteArray owner(quoted);
    PQfreemem(quoted);
    const QByteArray insert = "INSERT INTO \"ListBoxFeed\" (\"Owner\", \"StudentID\") VALUES (" + owner + ", $1)";
    const QByteArray update = "UPDATE \"ListBoxFeed\" SET \"ListBoxPosition\" = $1 WHERE \"Owner\" = " + owner
                              + " AND \"StudentID\" = $2";
    const QByteArray listed = "SELECT lbf.\"StudentID\", lbf.\"ListBoxPosition\", c.\"Year\", c.\"Division\", "
                              "s.\"Surname\", s.\"Name\" FROM \"ListBoxFeed\" AS lbf JOIN \"Student\" AS s ON "
                              "lbf.\"StudentID\" = s.\"ID\" JOIN \"Class\" AS c ON s.\"ClassID\" = c.\"ID\" WHERE "
                              "lbf.\"Owner\" = " + owner;
    PQclear(PQprepare(connection, "insert", insert.constData(), 1, nullptr));
    PQclear(PQprepare(connection, "update", update.constData(), 2, nullptr));
    QListWidget shown;
    shown.resize(253, 114);
    shown.show();
    for (auto _ : state) {
        Exec(connection, "BEGIN");
        for (qint32 student : school.smallClass) ExecPrepared(connection, "insert", QByteArray::number(student));
        const QStringList rows = ReadRowsBare(connection, listed.constData());
        const std::vector<BareListedRow> ordered = OrderListedRowsBare(rows);
        for (size_t position = 0; position < ordered.size(); ++position) {
            if (ordered[position].position == QString::number(position)) continue;
            ExecPrepared(connection, "update", QByteArray::number(qulonglong(position)),
                         QByteArray::number(ordered[position].student));
        }
        Exec(connection, "COMMIT");
        shown.clear();
        shown.addItems(ReadRowsBare(connection, kShownRows));
        state.PauseTiming();
        if (shown.count() != kStudents) state.SkipWithError("the class was not added");
        UnlistSmallClass();
        state.ResumeTiming();
    }
    PQfinish(connection);
}

constexpr int kRepetitions = 5;

BENCHMARK(BM_ServerStartupFloor)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ServerStartToShownMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ServerChooseClassFloor)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ServerChooseClass)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ServerAddToListFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRepetitions);
BENCHMARK(BM_ServerAddToList)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRepetitions);

} // namespace
