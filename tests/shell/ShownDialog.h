#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>

// The modal window that is up (the one named name, where given), found among the
// shown windows rather than as the active modal widget, which a window system
// may tell late.
inline QDialog* ShownModalDialog(const char* name = nullptr)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (!dialog || !dialog->isVisible() || !dialog->isModal()) continue;
        if (!name || dialog->objectName() == QLatin1String(name)) return dialog;
    }
    return nullptr;
}
