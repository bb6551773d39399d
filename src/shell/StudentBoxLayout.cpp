#include "shell/StudentBoxLayout.h"

#include <algorithm>

namespace {

constexpr int kMargin = 24;
constexpr int kColumnStep = 136;
constexpr int kRowStep = 22;
constexpr int kBoxWidth = 132;

} // namespace

int StudentBoxRows(int groupBoxHeight)
{
    // A box too low for even one row still gets one, so no division by zero.
    return std::max(1, (groupBoxHeight - 2 * kMargin) / kRowStep + 1);
}

StudentBoxPlace PlaceOfStudentBox(int index, int groupBoxHeight)
{
    const int rows = StudentBoxRows(groupBoxHeight);
    const int column = index / rows;
    const int row = index % rows;
    return {kMargin + kColumnStep * column, kMargin + kRowStep * row, kBoxWidth};
}

int StudentBoxesWidth(int count, int groupBoxHeight)
{
    if (count <= 0) return 0;
    return PlaceOfStudentBox(count - 1, groupBoxHeight).left + kBoxWidth + kMargin;
}
