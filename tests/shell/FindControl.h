#pragma once

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// A control of window by its name; a missing one fails the test that asked.
template <typename Control>
Control* FindControl(const QWidget& window, const QString& name)
{
    auto* control = window.findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}
