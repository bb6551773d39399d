/*
 * Finds, awaits and rejects dialogs by scanning the application's top-level widgets.
 * WhenModalShown returns at once and polls from a timer, so it works also while the caller is
 * blocked in a modal event loop, which keeps the timer running.
 */
#include "ShownDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

QDialog* ShownModalDialog(const char* name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (!dialog || !dialog->isVisible() || !dialog->isModal()) continue;
        if (!name || dialog->objectName() == QLatin1String(name)) return dialog;
    }
    return nullptr;
}

void WhenModalShown(const char* name, std::function<void(QDialog&)> act, QObject* context, int deadlineMs)
{
    // The context is the timer's parent, so deleting it ends the polling.
    auto* poll = new QTimer(context);
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(poll, &QTimer::timeout, [poll, name, act = std::move(act), since, deadlineMs] {
        QDialog* dialog = ShownModalDialog(name);
        // Past the deadline the tick goes on without a dialog, so that the timer is still stopped
        // and deleted.
        if (!dialog && since->elapsed() < deadlineMs) return;
        // Stopped before act, which may turn event loops of its own.
        poll->stop();
        // Copied to the stack so that the action does not depend on the timer, which a wait below
        // may already delete.
        const auto run = act;
        poll->deleteLater();
        if (!dialog) return;
        // Up as staff see it: mapped, framed and placed by the window system, and active.
        static_cast<void>(QTest::qWaitForWindowExposed(dialog));
        static_cast<void>(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 5000));
        run(*dialog);
    });
    poll->start(5);
}

void RejectShownDialogs(const QWidget* keep)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible() && dialog != keep)
            dialog->reject();
}
