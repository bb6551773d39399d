/*
 * Times a first page appearing in the overview and in a bare dialog, and a search filling each
 * with finds. Each loop builds its window once, outside the timing, and then runs its rounds on
 * the same widgets. Timing is paused while a round's row count is checked and the window is put
 * back to its starting state, so neither is measured. Every round must yield a full page: a log
 * with fewer than kPageSize rows or finds ends the run with an error.
 */
#include "OverviewWindowRuns.h"

#include "BareOverview.h"
#include "SentLog.h"

#include "reports/SentMessagesModel.h"
#include "windows/reports/SMSStatMgmnt.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTest>

// The space goes and the rest is wrapped in wildcards: "300 1" becomes "%3001%".
const QString kSearchedNumber = QStringLiteral("300 1");
const QByteArray kSearchPattern = "%3001%";

void SettleWindow(QWidget& window, benchmark::State& state)
{
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not shown");
    QCoreApplication::processEvents();
}

void TimeOverviewShowings(SentLog& log, benchmark::State& state)
{
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 1024, 700);
    // Declared after its parent, so it is destroyed first; the other way round, the parent would
    // delete an object on the stack.
    TGetSMSStatus overview(log.db.Podatki(), &mainWindow);
    overview.FormCreate();
    auto* list = overview.findChild<QListView*>("SMSListBox");
    for (auto _ : state) {
        overview.show();
        SettleWindow(overview, state);
        state.PauseTiming();
        if (list->model()->rowCount() != SentMessagesModel::kPageSize) {
            state.SkipWithError("no first page");
            break;
        }
        // show() does nothing on a visible window, so it must be hidden before the next round.
        overview.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void TimeOverviewSearches(SentLog& log, benchmark::State& state)
{
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 1024, 700);
    TGetSMSStatus overview(log.db.Podatki(), &mainWindow);
    overview.FormCreate();
    overview.show();
    SettleWindow(overview, state);
    auto* search = overview.findChild<QLineEdit*>("Iskanje");
    auto* list = overview.findChild<QListView*>("SMSListBox");
    for (auto _ : state) {
        search->setText(kSearchedNumber);
        QCoreApplication::processEvents();
        state.PauseTiming();
        // The count alone could not tell finds from the full first page shown before, so the first
        // line must also hold the number.
        if (list->model()->rowCount() != SentMessagesModel::kPageSize
            || !list->model()->index(0, 0).data().toString().contains(QStringLiteral("3001"))) {
            state.SkipWithError("no page of finds");
            break;
        }
        // QLineEdit signals no change when set to the text it already holds, so the next round
        // needs an empty field.
        search->clear();
        overview.hide();
        overview.show();
        SettleWindow(overview, state);
        state.ResumeTiming();
    }
}

void TimeBareOverviewShowings(const BarePageRead& readPage, const BareReadingRecord& record,
                              benchmark::State& state)
{
    QDialog window;
    QStringListModel lines;
    BuildBareOverview(window, lines);
    for (auto _ : state) {
        // The lines are in the model before the window shows, so its first paint includes them.
        lines.setStringList(readPage({}));
        record(int(lines.rowCount()));
        window.show();
        SettleWindow(window, state);
        state.PauseTiming();
        if (lines.rowCount() != SentMessagesModel::kPageSize) {
            state.SkipWithError("no first page");
            break;
        }
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void TimeBareOverviewSearches(const BarePageRead& readPage, const BareReadingRecord& record,
                              benchmark::State& state)
{
    QDialog window;
    QStringListModel lines;
    BuildBareOverview(window, lines);
    window.show();
    SettleWindow(window, state);
    for (auto _ : state) {
        lines.setStringList(readPage(kSearchPattern));
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (lines.rowCount() != SentMessagesModel::kPageSize) {
            state.SkipWithError("no page of finds");
            break;
        }
        // Shown anew as the window is, so that both sides leave the same pages in the cache.
        lines.setStringList(readPage({}));
        record(int(lines.rowCount()));
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
