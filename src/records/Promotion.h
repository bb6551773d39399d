#pragma once

#include <QDateTime>
#include <QStringList>
#include <optional>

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

// One promotion that was done: when and by whom.
struct PromotionRecord {
    qint32 id = 0;
    QDateTime doneAt;
    QString doneBy;
};

// The promotion done last; none before the first.
std::optional<PromotionRecord> LastPromotion(TPodatki& podatki);

// Whether a promotion now would repeat the last one: in the same school year
// (1 September to 31 August) or within 60 days of it.
bool RepeatsLastPromotion(const PromotionRecord& last, const QDateTime& now);

// The question asked before such a promotion.
QString RepeatQuestion(const PromotionRecord& last);

// Copies the database beside itself, then deletes the top year with its students
// and moves every other year up to the next year present, all in one transaction
// that holds the classes, students and recipient lists for itself (others' writes
// to them wait, then fail; reads and the message log go on): it is done whole or
// not at all, and recorded as done now by the connection's user. Only the years 1
// to 9 count; a class of another year stays as it is. Returns the copy's path.
// With no classes of those years nothing is copied or changed and the path is
// empty. When the copy cannot be made nothing is promoted. knownLast is the key of
// the last promotion the caller knew of (0 for none): when another was done since,
// nothing is promoted and DatabaseError names it. Throws DatabaseError.
// With LeavingLog::Clear the log lines of the pupils who leave go too, in the same
// transaction: those tied to them, and those known only by a number of their
// family that nobody who stays has.
enum class LeavingLog { Keep, Clear };
QString PromoteClasses(TPodatki& podatki, const QDateTime& now, qint32 knownLast,
                       LeavingLog leavingLog = LeavingLog::Keep);
