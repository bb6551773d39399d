#pragma once

#include <QString>

// A class's year of schooling is a whole number from 1 to 9, stored as one digit.

// Why a typed year cannot be a class's ("Letnik mora biti celo število od 1 do 9,
// vpisano je »osmi«."); empty when it can.
QString ClassYearProblem(const QString& typed);

// The year as a class stores it: " 8" and "08" are "8". Only for a year without a problem.
QString StoredClassYear(const QString& typed);

// Whether a stored year is one the yearly promotion moves: "1" to "9" exactly.
bool IsClassYear(const QString& stored);
