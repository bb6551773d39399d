#pragma once

#include "TempDatabase.h"

#include "widgets/MessageBox.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

class QWidget;

// What one group box's help must show, written out in the test.
struct ExpectedHelp {
    const char* groupBox;
    const char* helpMark;
    const char* helpLabel; // nullptr: a mark without help
    const char* title;
    const char* text;
    QRect panel; // where the panel opens in the window's client area, and its size
};

// Checks, for each expected entry, that its group box has the mark at its top right
// corner and, where it has help, the label over the mark; that entering the label
// shows the window's panel at the expected place and size with the expected title
// and text, in a regular font of the panel's sizes or smaller, the text and the title
// whole in their places and the panel inside the window; and that leaving hides it.
void ExpectHelpOf(QWidget& window, const std::vector<ExpectedHelp>& expected);

// Enters the help label as the pointer does; returns where the panel opened
// (-1, -1 when it did not), and leaves it again.
QPoint HelpPanelOpensAt(QWidget& window, const QString& helpLabel);

// A window of the demo school, made and shown as the start-up makes it.
template <typename Form>
class WindowHelpFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::SetTestMode(true);
        form.FormCreate();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    TempDatabase db{TempDatabase::Content::DemoSchool};
    QWidget main;
    Form form{db.Podatki(), &main};
};
