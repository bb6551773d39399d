#pragma once

#include <QStringList>

class TPodatki;

// The class list of the record windows: one row per class, "3.b, Ana Kos" (no
// blank after the point), in the order of every class list (year, division, ID).
QStringList ListClassRows(TPodatki& podatki);

// The class behind a row of that list, found again by its position: -1 (nothing
// chosen) gives the first class, a position past the end the last, no classes 0.
qint32 ClassIdAt(TPodatki& podatki, int position);
