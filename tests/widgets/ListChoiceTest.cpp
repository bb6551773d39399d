#include "widgets/ListChoice.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown list of four rows, followed by a ListChoice, with the choices it told.
class ListChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(200, 160);
        choice.ShowRows({"Ana", "Bojan", "Cvetka", "Darko"});
        // What a handler reads when it is told: the told row must already be the chosen one.
        QObject::connect(&choice, &ListChoice::Chosen, &list,
                         [this](int position) { told << position << choice.Position(); });
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    void ClickRow(int row)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }

    // Each choice told, as the told position and the position read at that moment.
    QList<int> Told() const { return told; }

    QListWidget list;
    ListChoice choice{&list};
    QList<int> told;
};

TEST_F(ListChoiceTest, AClickChoosesTheClickedRowOnce)
{
    ClickRow(2);
    EXPECT_EQ(choice.Position(), 2);
    EXPECT_EQ(Told(), QList<int>({2, 2}));
}

TEST_F(ListChoiceTest, AClickAfterAnotherChoosesTheNewRow)
{
    ClickRow(3);
    ClickRow(1);
    EXPECT_EQ(choice.Position(), 1);
    EXPECT_EQ(Told(), QList<int>({3, 3, 1, 1}));
}

TEST_F(ListChoiceTest, TheArrowKeysChooseTheNextAndThePreviousRow)
{
    ClickRow(1);
    QTest::keyClick(list.viewport(), Qt::Key_Down);
    QTest::keyClick(list.viewport(), Qt::Key_Down);
    QTest::keyClick(list.viewport(), Qt::Key_Up);
    EXPECT_EQ(choice.Position(), 2);
    EXPECT_EQ(Told(), QList<int>({1, 1, 2, 2, 3, 3, 2, 2}));
}

TEST_F(ListChoiceTest, ARowCurrentByFocusAloneIsNoChoice)
{
    // The window comes up and its list takes the focus: the list makes its first
    // row current, selecting nothing.
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    ASSERT_TRUE(list.hasFocus());
    ASSERT_EQ(list.currentRow(), 0);
    ASSERT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(choice.Position(), -1);
    EXPECT_TRUE(Told().isEmpty());
}

TEST_F(ListChoiceTest, RowsAndChoicesFromCodeSayNothing)
{
    choice.Choose(3);
    EXPECT_EQ(choice.Position(), 3);
    choice.ShowRows({"Eva", "Filip"});
    EXPECT_EQ(choice.Position(), -1);
    EXPECT_EQ(list.count(), 2);
    choice.Choose(1);
    choice.Choose(-1);
    EXPECT_EQ(choice.Position(), -1);
    EXPECT_TRUE(Told().isEmpty());
}

} // namespace
