#pragma once

#include "data/SlovenianSortKeys.h"

#include <QCollatorSortKey>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

// A listed student and the position stored for them.
struct BareListedRow {
    int student;
    QString position;
};

// A floor's renumbering: rows of "StudentID<tab>ListBoxPosition<tab>Year<tab>Division
// <tab>Surname<tab>Name" in the list's order (year, division, surname, name in
// Slovenian, then the key), as the program orders them.
inline std::vector<BareListedRow> OrderListedRowsBare(const QStringList& rows)
{
    SlovenianSortKeys keys;
    struct Row {
        std::array<const QCollatorSortKey*, 4> keys;
        BareListedRow listed;
    };
    std::vector<Row> ordered;
    ordered.reserve(size_t(rows.size()));
    for (const QString& row : rows) {
        const QStringList columns = row.split(u'\t');
        ordered.push_back(
            {{&keys.KeyOf(columns[2]), &keys.KeyOf(columns[3]), &keys.KeyOf(columns[4]), &keys.KeyOf(columns[5])},
             {columns[0].toInt(), columns[1]}});
    }
    std::sort(ordered.begin(), ordered.end(), [](const Row& left, const Row& right) {
        for (size_t column = 0; column < left.keys.size(); ++column)
            if (const int order = left.keys[column]->compare(*right.keys[column])) return order < 0;
        return left.listed.student < right.listed.student;
    });
    std::vector<BareListedRow> listed;
    listed.reserve(ordered.size());
    for (Row& row : ordered) listed.push_back(std::move(row.listed));
    return listed;
}
