#pragma once

#include <QDateTime>
#include <QStringList>

class TPodatki;

// What the yearly promotion will do: one line per class that moves (lowest year
// first), then one per class of the top year that is deleted, and how many classes
// and students go; last, one line per class whose year is not a whole number from
// 1 to 9, which stays where it is. No classes give no lines and counts of 0.
struct PromotionPreview {
    QStringList lines;
    int classCount = 0;
    int studentCount = 0;
    int unmovedCount = 0;
};

PromotionPreview PreviewPromotion(TPodatki& podatki);

// Where the safety copy of the database goes: vt-YYYYMMDD-HHMMSS.mdb in the
// database's folder; a name already taken gets -2, -3, ... so that no earlier copy
// is ever overwritten.
QString SafetyCopyPath(const QString& databasePath, const QDateTime& now);

// Copies the database beside itself, then deletes the top year with its students
// and moves every other year up to the next year present, all in one transaction:
// it is done whole or not at all. Only the years 1 to 9 count; a class of another
// year stays as it is. Returns the copy's path. With no classes of those years
// nothing is copied or changed and the path is empty. When the copy cannot be made
// nothing is promoted. Throws DatabaseError.
// With clearLeavingLog the log lines of the pupils who leave go too, in the same
// transaction: those tied to them, and those known only by a number of their
// family that nobody who stays has.
QString PromoteClasses(TPodatki& podatki, const QDateTime& now, bool clearLeavingLog = false);
