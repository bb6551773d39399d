#pragma once

#include "RequireChild.h"

#include <QString>
#include <QWidget>

// A control of window by its name; a missing one ends the test that asked.
template <typename Control>
Control* FindControl(const QWidget& window, const QString& name)
{
    return RequireChild<Control>(window, name);
}
