/*
 * Checks how student check boxes are laid out in a group box, from a student's index and the box's
 * height to a pixel position. StudentBoxRows gives the rows that fit, and the expected places
 * follow from filling one column before the next.
 */
#include "shell/StudentBoxLayout.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct PlaceCase {
    int index;
    int groupBoxHeight;
    int left;
    int top;
};

class StudentBoxPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(StudentBoxPlaces, ColumnsFillTopToBottomThenLeftToRight)
{
    const PlaceCase& expected = GetParam();
    const StudentBoxPlace place = PlaceOfStudentBox(expected.index, expected.groupBoxHeight);
    EXPECT_EQ(place.left, expected.left);
    EXPECT_EQ(place.top, expected.top);
    EXPECT_EQ(place.width, 132);
}

// Index 13 is the 14th student: the top of the second column in the 313-pixel box.
INSTANTIATE_TEST_SUITE_P(Boxes, StudentBoxPlaces,
                         ::testing::Values(PlaceCase{0, 313, 24, 24}, PlaceCase{12, 313, 24, 288},
                                           PlaceCase{13, 313, 160, 24}, PlaceCase{27, 313, 296, 46},
                                           PlaceCase{1, 70, 24, 46}, PlaceCase{2, 70, 160, 24},
                                           PlaceCase{3, 10, 432, 24}),
                         [](const ::testing::TestParamInfo<PlaceCase>& row) {
                             return "Box" + std::to_string(row.param.index + 1) + "In"
                                    + std::to_string(row.param.groupBoxHeight);
                         });

TEST(StudentBoxRows, ThirteenInTheMainWindowAndAtLeastOne)
{
    EXPECT_EQ(StudentBoxRows(313), 13);
    EXPECT_EQ(StudentBoxRows(48), 1);
    EXPECT_EQ(StudentBoxRows(0), 1);
}

} // namespace
