#pragma once

class TPodatki;

// How much one occurrence of an entity changes the length of the text, at least
// and at most, over the listed students.
struct LengthAdjustment {
    int smallest = 0;
    int largest = 0;
};

// The adjustments of every entity. The defaults are those of an empty list, where
// every name entity counts as if it vanished.
struct EntityLengths {
    LengthAdjustment ucenec{-8, -8};
    LengthAdjustment prejemnik{-11, -11};
    LengthAdjustment ucitelj{-9, -9};
    LengthAdjustment date{11, 11}; // each date entity
};

// The shortest and longest lengths over the listed students: of name and surname
// together, and of their class teacher's name (0 where none was found).
struct ListedNameLengths {
    int shortestName = 0;
    int longestName = 0;
    int shortestTeacher = 0;
    int longestTeacher = 0;
};

// The adjustments for the students now in the recipient list.
EntityLengths MeasureEntityLengths(TPodatki& podatki);
// The adjustments for a list that is not empty, from its names' lengths.
EntityLengths EntityLengthsOf(const ListedNameLengths& lengths);
