/*
 * Sees key presses application-wide before their widgets do: Enter on a push button becomes a
 * click, and Enter reaching one of the program's windows itself is swallowed.
 */
#include "widgets/EnterKeyRule.h"

#include "widgets/ModalWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

namespace {

bool IsEnter(const QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // The numeric pad's Enter carries KeypadModifier, so that one is disregarded; Ctrl, Shift or
    // Alt leaves the key to Qt.
    return enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsProgramsWindow(const QObject* object)
{
    return qobject_cast<const ModalWindow*>(object) || qobject_cast<const QMainWindow*>(object);
}

} // namespace

void EnterKeyRule::Install()
{
    // Turns null when the application deletes its child, so a later application gets a new filter.
    static QPointer<EnterKeyRule> installed;
    if (installed || !QCoreApplication::instance()) return;
    installed = new EnterKeyRule(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

bool EnterKeyRule::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !IsEnter(*static_cast<QKeyEvent*>(event))) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && IsProgramsWindow(button->window())) {
        // A disabled button's Enter is swallowed too, without a click.
        if (button->isEnabled() && button->isVisible()) button->click();
        return true;
    }
    // What a field left unused reaches its window, whose default button it would press.
    return IsProgramsWindow(watched);
}
