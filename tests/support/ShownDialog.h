#pragma once

#include <QDialog>
#include <functional>

// The modal window that is up (the one named name, where given), found among the
// shown windows rather than as the active modal widget, which a window system
// may tell late.
QDialog* ShownModalDialog(const char* name = nullptr);

// Runs act once on the modal window named name (any, without a name) as soon as
// it is up: shown, exposed and active. Call it before what opens the window: it looks from the event loop
// again and again, since an event loop may turn before the window is shown (on a
// busy desktop it does). Gives up after deadlineMs, or when context (the test's
// main window, say) is gone; act is then not run.
void WhenModalShown(const char* name, std::function<void(QDialog&)> act, QObject* context = nullptr,
                    int deadlineMs = 20000);

// Rejects every visible dialog but keep (what a test leaves up when it is done).
void RejectShownDialogs(const QWidget* keep = nullptr);
