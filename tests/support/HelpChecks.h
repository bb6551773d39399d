#pragma once

#include "TempDatabase.h"

#include "widgets/MessageBox.h"

#include <QPoint>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

class QWidget;
struct WindowHelp;

// Checks that every group box of help has its mark at its top right corner and,
// where it has help, the label over the mark; that entering each label shows the
// window's panel with the entry's title and text at the entry's placement, and
// leaving hides it again.
void ExpectHelpOf(QWidget& window, const WindowHelp& help);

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
