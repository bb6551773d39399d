#pragma once

// Where a student check box stands in its group box: columns of as many boxes as
// the box's height holds, filled top to bottom, then left to right.
struct StudentBoxPlace {
    int left = 0;
    int top = 0;
    int width = 0;
};

// Boxes per column in a group box of that height (313 pixels hold 13).
int StudentBoxRows(int groupBoxHeight);

// The place of the box at index (0 for the first student).
StudentBoxPlace PlaceOfStudentBox(int index, int groupBoxHeight);

// How far the boxes of count students reach to the right, with the margin after
// the last column (0 for none): past the group box's width they are scrolled.
int StudentBoxesWidth(int count, int groupBoxHeight);
