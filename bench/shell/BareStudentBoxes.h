#pragma once

#include <QCheckBox>
#include <QStringList>
#include <QWidget>
#include <qalgorithms.h>

#include <vector>

// A floor's class choice: the students' previous boxes gone, one box per row of
// "ID<tab>name" made and placed where the main window places them (13 to a
// column), those outside the holder hidden, and the holder painted once.
inline void ShowStudentBoxesBare(QWidget& holder, std::vector<QCheckBox*>& boxes, const QStringList& students)
{
    qDeleteAll(boxes);
    boxes.clear();
    for (int i = 0; i < students.size(); ++i) {
        auto* box = new QCheckBox(students[i].section(u'\t', 1), &holder);
        box->setGeometry(24 + 136 * (i / 13), 24 + 22 * (i % 13), 132, 20);
        box->setVisible(holder.rect().intersects(box->geometry()));
        boxes.push_back(box);
    }
    holder.repaint();
}
