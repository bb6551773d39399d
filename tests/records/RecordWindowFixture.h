#pragma once

#include "RequireChild.h"
#include "TempDatabase.h"

#include "widgets/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Types text key by key as a user would, letters beyond ASCII too.
inline void TypeKeys(QWidget* widget, const QString& text)
{
    for (QChar character : text) {
        if (character == u'\n') QTest::keyClick(widget, Qt::Key_Return);
        else if (character.unicode() < 0x80) QTest::keyClick(widget, char(character.unicode()));
        else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

// One record window over a fresh database, opened as the main window opens it,
// driven through its controls' names. Message boxes are recorded, not shown.
template <typename Form>
class RecordWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { MessageBox::ClearShownBoxes(); }

    void Open()
    {
        form.FormCreate();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Keys go to the focus widget, which only an active window has; a busy
        // window manager activates a window a while after it is shown.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void Close() { Click("BackToMain"); }

    // Never null: a missing control ends the test with its name.
    template <typename Control>
    Control* Find(const char* name)
    {
        return RequireChild<Control>(form, QString::fromLatin1(name));
    }
    bool Enabled(const char* name) { return Find<QWidget>(name)->isEnabled(); }
    bool Shown(const char* name) { return Find<QWidget>(name)->isVisible(); }
    void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    QString Text(const char* name) { return Find<QLineEdit>(name)->text(); }
    // Replaces the field's text by typing, as a user would.
    void Type(const char* name, const QString& text)
    {
        auto* field = Find<QLineEdit>(name);
        field->selectAll();
        if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
        else TypeKeys(field, text);
    }
    // A row of a list chosen as the user chooses it: a click on the row.
    void ClickRow(const char* list, int row)
    {
        auto* widget = Find<QListWidget>(list);
        ASSERT_NE(widget->item(row), nullptr) << list << " has no row " << row;
        widget->scrollToItem(widget->item(row));
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(row)).center());
    }
    // A row of a drop-down list chosen with the arrow keys, from the row it shows.
    void ChooseWithKeys(const char* list, int row)
    {
        auto* comboBox = Find<QComboBox>(list);
        ASSERT_LT(row, comboBox->count()) << list;
        while (comboBox->currentIndex() < row) QTest::keyClick(comboBox, Qt::Key_Down);
        while (comboBox->currentIndex() > row) QTest::keyClick(comboBox, Qt::Key_Up);
    }
    // A row of a drop-down list chosen with the mouse: the list opened, the row clicked.
    void ClickPopupRow(const char* list, int row)
    {
        auto* comboBox = Find<QComboBox>(list);
        ASSERT_LT(row, comboBox->count()) << list;
        comboBox->showPopup();
        QAbstractItemView* view = comboBox->view();
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        const QModelIndex index = view->model()->index(row, comboBox->modelColumn());
        view->scrollTo(index);
        // The popup may still be narrower than its rows: the part of the row in view.
        const QRect place = view->visualRect(index).intersected(view->viewport()->rect());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    }
    QStringList ErrorBoxes()
    {
        QStringList texts;
        for (const MessageBox::ShownBox& box : MessageBox::ShownBoxes())
            if (box.title == "Napaka") texts << box.text;
        return texts;
    }

    TempDatabase db;
    QWidget main;
    Form form{db.Podatki(), &main};
};
