#pragma once

#include <QString>
#include <vector>

class TPodatki;

// One class as the class lists read it.
struct ClassRow {
    qint32 id = 0;
    QString year;
    QString division;
    QString teacherName;
};

// One entry of the class list: "2. a, Ana Kos".
struct ClassItem {
    qint32 id = 0;
    QString text;
};

// Every class in list order (year, division, ID), the one order of every class list.
std::vector<ClassRow> ReadClassRows(TPodatki& podatki);

// The classes in list order (year, division, ID).
std::vector<ClassItem> LoadClassList(TPodatki& podatki);

// The entry to choose after (re)loading: the class chosen before when it is still
// listed, otherwise the first; -1 when there are no classes.
int PositionToChoose(const std::vector<ClassItem>& items, qint32 chosenClassId);

// The class at a list position, found again from the database; a position of -1
// (text typed into the list) gives the first class, no classes give 0.
qint32 ClassIdAtPosition(TPodatki& podatki, int position);
