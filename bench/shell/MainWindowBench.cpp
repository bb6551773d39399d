// The main window's work in a big school, at 2,000 and at 20,000 students, each
// beside a floor measured in the same run: the same widgets without the window
// behind them, or the same rows read and sorted with plain SQLite and sort keys.
// Program and floor are interleaved over five rounds.
//   Keystroke:  one key typed into the message editor (every listed student), and
//               events processed until the editor has been painted again; the
//               floor, the same editor alone with the same text, typed and painted.
//   SelectAll:  "Izberi vse" ticking and unticking a class of a sixth of the school.
//   ChooseClass: a class of a sixth of the school chosen, then the class of 20.
//   AddToList:  "Dodaj v seznam" adding a class of 20 before everyone else listed.
#include "BareListOrder.h"
#include "BareStudentBoxes.h"
#include "BigSchool.h"
#include "PaintWait.h"

#include "shell/MainUnit.h"
#include "shell/VeltranoApplication.h"
#include "widgets/Windows1250TextEdit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

const QString kMessage = QStringLiteral("Spoštovani -prejemnik-, obveščamo vas, da bo -jutri- roditeljski sestanek "
                                        "razreda. Prosimo, da se ga udeležite. Lep pozdrav, -ucitelj-");

std::unique_ptr<VeltranoApplication> StartProgram(BigSchool& school, benchmark::State& state)
{
    auto veltrano = std::make_unique<VeltranoApplication>(school.db.Path());
    veltrano->ShowMainWindow();
    if (!QTest::qWaitForWindowExposed(&veltrano->MainForm())) state.SkipWithError("main window not shown");
    return veltrano;
}

template <typename Control>
Control* Find(VeltranoApplication& veltrano, const char* name)
{
    return veltrano.MainForm().findChild<Control*>(QString::fromLatin1(name));
}

// Types a letter, then takes it back, and so on: the text stays the same length.
// Returns once the editor has been painted with it.
bool TypeOrErase(QPlainTextEdit* editor, const PaintCounter& paints, int keystroke)
{
    const int seen = paints.Count();
    if (keystroke % 2 == 0) QTest::keyClick(editor, Qt::Key_A);
    else QTest::keyClick(editor, Qt::Key_Backspace);
    return paints.WaitForPaintAfter(seen);
}

// Types keystrokes for the whole of the state, each until painted.
void TimeKeystrokes(benchmark::State& state, QPlainTextEdit* editor)
{
    editor->setPlainText(kMessage);
    editor->moveCursor(QTextCursor::End);
    const PaintCounter paints(editor->viewport());
    QCoreApplication::processEvents();
    int keystroke = 0;
    for (auto _ : state)
        if (!TypeOrErase(editor, paints, keystroke++)) state.SkipWithError("the editor was not painted");
}

void BM_Keystroke(benchmark::State& state)
{
    BigSchool& school = BigSchool::OfSize(int(state.range(0)));
    auto veltrano = StartProgram(school, state);
    TimeKeystrokes(state, Find<QPlainTextEdit>(*veltrano, "TipSporocilaMemo"));
    state.counters["listed"] = double(Find<QListWidget>(*veltrano, "SeznamIzbranih")->count());
}

// The floor: the same editor, alone, with the same text.
void BM_KeystrokeFloor(benchmark::State& state)
{
    Windows1250TextEdit editor;
    editor.resize(253, 124);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor)) state.SkipWithError("editor not shown");
    TimeKeystrokes(state, &editor);
}

void BM_SelectAll(benchmark::State& state)
{
    BigSchool& school = BigSchool::OfSize(int(state.range(0)));
    auto veltrano = StartProgram(school, state);
    // The second class is one of the six big ones.
    QTest::keyClick(Find<QComboBox>(*veltrano, "ListRazredov"), Qt::Key_Down);
    auto* selectAll = Find<QCheckBox>(*veltrano, "CheckAll");
    const qsizetype boxes =
        veltrano->MainForm().findChildren<QCheckBox*>(QRegularExpression("^StudentCheckBox")).size();
    for (auto _ : state) {
        QTest::mouseClick(selectAll, Qt::LeftButton, {}, QPoint(8, selectAll->height() / 2));
        QTest::mouseClick(selectAll, Qt::LeftButton, {}, QPoint(8, selectAll->height() / 2));
    }
    if (selectAll->checkState() != Qt::Unchecked) state.SkipWithError("Izberi vse did not untick");
    state.counters["boxes"] = double(boxes);
}

// The floor: as many check boxes, placed and shown as the window's, alone, ticked
// and unticked one by one in the cheapest way Qt offers (in a group, so that an
// untick does not search all the siblings, and with one repaint at the end).
void BM_SelectAllFloor(benchmark::State& state)
{
    const int boxCount = int(state.range(0)) / 6;
    QWidget holder;
    holder.resize(476, 313);
    QButtonGroup group;
    group.setExclusive(false);
    std::vector<QCheckBox*> boxes;
    for (int i = 0; i < boxCount; ++i) {
        auto* box = new QCheckBox(QStringLiteral("Učenec %1").arg(i), &holder);
        box->setGeometry(24 + 136 * (i / 13), 24 + 22 * (i % 13), 132, 20);
        group.addButton(box);
        box->setVisible(holder.rect().intersects(box->geometry()));
        boxes.push_back(box);
    }
    holder.show();
    if (!QTest::qWaitForWindowExposed(&holder)) state.SkipWithError("boxes not shown");
    for (auto _ : state) {
        for (bool tick : {true, false}) {
            holder.setUpdatesEnabled(false);
            for (QCheckBox* box : boxes) box->setChecked(tick);
            holder.setUpdatesEnabled(true);
            holder.repaint();
        }
    }
    state.counters["boxes"] = double(boxCount);
}

// Choosing a class of a sixth of the school and then the class of 20, as the user
// goes from one to the other: the students read and their boxes made.
void BM_ChooseClass(benchmark::State& state)
{
    BigSchool& school = BigSchool::OfSize(int(state.range(0)));
    auto veltrano = StartProgram(school, state);
    auto* classes = Find<QComboBox>(*veltrano, "ListRazredov");
    for (auto _ : state) {
        QTest::keyClick(classes, Qt::Key_Down);
        QTest::keyClick(classes, Qt::Key_Up);
    }
    if (classes->currentIndex() != 0) state.SkipWithError("the class list moved");
}

// The floor: the same students read bare and as many boxes made, placed and shown.
void BM_ChooseClassFloor(benchmark::State& state)
{
    BigSchool& school = BigSchool::OfSize(int(state.range(0)));
    sqlite3* connection = school.db.Podatki().Connection();
    QWidget holder;
    holder.resize(476, 313);
    holder.show();
    if (!QTest::qWaitForWindowExposed(&holder)) state.SkipWithError("holder not shown");
    const char* const classStudents[] = {
        "SELECT ID, Name || ' ' || Surname FROM Student WHERE ClassID = (SELECT MIN(ID) FROM Class) "
        "ORDER BY Surname COLLATE SLOVENIAN, Name COLLATE SLOVENIAN, ID",
        "SELECT ID, Name || ' ' || Surname FROM Student WHERE ClassID = (SELECT MAX(ID) FROM Class) "
        "ORDER BY Surname COLLATE SLOVENIAN, Name COLLATE SLOVENIAN, ID"};
    std::vector<QCheckBox*> boxes;
    for (auto _ : state) {
        for (const char* sql : classStudents) {
            ShowStudentBoxesBare(holder, boxes, ReadRowsBare(connection, sql));
        }
    }
}

// Back to everyone but the class of 20, listed after it as before.
void UnlistSmallClass(BigSchool& school)
{
    school.db.Exec(QStringLiteral("DELETE FROM ListBoxFeed WHERE StudentID IN (SELECT ID FROM Student WHERE ClassID = "
                                  "(SELECT MAX(ID) FROM Class))"));
    school.db.Exec(QStringLiteral("UPDATE ListBoxFeed SET ListBoxPosition = ListBoxPosition - 20"));
}

void BM_AddToList(benchmark::State& state)
{
    BigSchool& school = BigSchool::OfSize(int(state.range(0)));
    auto veltrano = StartProgram(school, state);
    auto* selectAll = Find<QCheckBox>(*veltrano, "CheckAll");
    QTest::mouseClick(selectAll, Qt::LeftButton, {}, QPoint(8, selectAll->height() / 2));
    auto* add = Find<QPushButton>(*veltrano, "FillTheListBox");
    auto* list = Find<QListWidget>(*veltrano, "SeznamIzbranih");
    for (auto _ : state) {
        QTest::mouseClick(add, Qt::LeftButton);
        state.PauseTiming();
        if (list->count() != state.range(0)) state.SkipWithError("the class was not added");
        UnlistSmallClass(school);
        state.ResumeTiming();
    }
    state.counters["listed"] = double(state.range(0));
}

void Step(sqlite3_stmt* statement)
{
    sqlite3_step(statement);
    sqlite3_reset(statement);
}

// The floor: the 20 inserts, one read of the list with its names, a sort with
// collation keys, the positions that moved written, and the shown rows read into a
// bare list box.
void BM_AddToListFloor(benchmark::State& state)
{
    BigSchool& school = BigSchool::OfSize(int(state.range(0)));
    sqlite3* connection = school.db.Podatki().Connection();
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* update = nullptr;
    // Listed as the program lists them, under its user; every row is that user's, so
    // the reads need not name the owner.
    const QByteArray owner = school.db.Podatki().UserName().toUtf8();
    sqlite3_prepare_v2(connection, "INSERT INTO ListBoxFeed (Owner, StudentID) VALUES (?, ?)", -1, &insert, nullptr);
    sqlite3_prepare_v2(connection, "UPDATE ListBoxFeed SET ListBoxPosition = ? WHERE Owner = ? AND StudentID = ?", -1,
                       &update, nullptr);
    sqlite3_bind_text(insert, 1, owner.constData(), int(owner.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(update, 2, owner.constData(), int(owner.size()), SQLITE_TRANSIENT);
    QListWidget shown;
    shown.resize(253, 114);
    shown.show();
    for (auto _ : state) {
        sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (qint32 student : school.smallClass) {
            sqlite3_bind_int(insert, 2, student);
            Step(insert);
        }
        const QStringList rows = ReadRowsBare(
            connection,
            "SELECT lbf.StudentID, lbf.ListBoxPosition, c.Year, c.Division, s.Surname, s.Name FROM "
            "ListBoxFeed AS lbf JOIN Student AS s ON lbf.StudentID = s.ID JOIN Class AS c ON s.ClassID = c.ID");
        const std::vector<BareListedRow> ordered = OrderListedRowsBare(rows);
        for (size_t position = 0; position < ordered.size(); ++position) {
            if (ordered[position].position == QString::number(position)) continue;
            sqlite3_bind_int(update, 1, int(position));
            sqlite3_bind_int(update, 3, ordered[position].student);
            Step(update);
        }
        sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
        shown.clear();
        shown.addItems(ReadRowsBare(connection, kShownRecipientRows));
        state.PauseTiming();
        UnlistSmallClass(school);
        state.ResumeTiming();
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(update);
    state.counters["listed"] = double(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(2000)->Arg(20000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_KeystrokeFloor)->Apply(Sizes);
BENCHMARK(BM_Keystroke)->Apply(Sizes);
BENCHMARK(BM_SelectAllFloor)->Apply(Sizes);
BENCHMARK(BM_SelectAll)->Apply(Sizes);
BENCHMARK(BM_ChooseClassFloor)->Apply(Sizes);
BENCHMARK(BM_ChooseClass)->Apply(Sizes);
BENCHMARK(BM_AddToListFloor)->Apply(Sizes);
BENCHMARK(BM_AddToList)->Apply(Sizes);

} // namespace
