/*
 * Checks both directions between a select-all box and the student boxes: the counts give the box
 * its state, and the box's state gives the tick to apply to the student boxes.
 */
#include "compose/SelectAll.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct SelectAllCase {
    int ticked;
    int boxes;
    Qt::CheckState state;
};

class SelectAllStates : public ::testing::TestWithParam<SelectAllCase> {};

TEST_P(SelectAllStates, FollowTheStudentBoxes)
{
    EXPECT_EQ(SelectAllStateFor(GetParam().ticked, GetParam().boxes), GetParam().state);
}

// 0 of 0 must be Unchecked, although ticked equals boxes there as in 5 of 5.
INSTANTIATE_TEST_SUITE_P(Counts, SelectAllStates,
                         ::testing::Values(SelectAllCase{0, 5, Qt::Unchecked},
                                           SelectAllCase{3, 5, Qt::PartiallyChecked}, SelectAllCase{5, 5, Qt::Checked},
                                           SelectAllCase{1, 1, Qt::Checked}, SelectAllCase{0, 0, Qt::Unchecked}),
                         [](const ::testing::TestParamInfo<SelectAllCase>& row) {
                             // The counts form the test's name, such as 3Of5, so each pair may
                             // appear once.
                             return std::to_string(row.param.ticked) + "Of" + std::to_string(row.param.boxes);
                         });

TEST(SelectAllClick, TicksOrUnticksEveryBoxAndNothingWhileGrayed)
{
    EXPECT_EQ(TickForSelectAll(Qt::Checked), std::optional<bool>(true));
    EXPECT_EQ(TickForSelectAll(Qt::Unchecked), std::optional<bool>(false));
    EXPECT_EQ(TickForSelectAll(Qt::PartiallyChecked), std::nullopt);
}

} // namespace
