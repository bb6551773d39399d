#pragma once

#include "FindControl.h"
#include "TempDatabase.h"

#include "shell/MainUnit.h"
#include "widgets/MessageBox.h"
#include "shell/VeltranoApplication.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The whole program started on the demo school, its main window shown; message
// boxes are recorded instead of shown.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::SetTestMode(true);
        MessageBox::ClearShownBoxes();
        veltrano = std::make_unique<VeltranoApplication>(db.Path());
        veltrano->ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
        // Keys go to the focus widget, which only an active window has; a busy window
        // manager activates a window a while after it is shown.
        Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    }

    TMainForm& Main() { return veltrano->MainForm(); }

    template <typename Control>
    Control* Find(const QString& name)
    {
        return FindControl<Control>(Main(), name);
    }

    TempDatabase db{TempDatabase::Content::DemoSchool};
    std::unique_ptr<VeltranoApplication> veltrano;
};
