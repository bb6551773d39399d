#pragma once

#include "compose/RecipientListReading.h"

#include <QString>
#include <QStringList>
#include <vector>

class Query;
class TPodatki;

// The user's own recipient list, kept in ListBoxFeed under their user name
// (TPodatki::UserName): nothing here reads or changes another user's rows. Positions run from 0 to n-1 without gaps
// and every stored row is one shown row, so a row the user selects by its index is
// the row removed. Every change runs in one transaction: it happens whole or not at
// all, and its database error passes to the caller.
class RecipientList {
public:
    explicit RecipientList(TPodatki& podatki);

    // At start: rows listed before lists had owners become this user's, all in one
    // statement, so whoever starts first takes them and nobody takes them twice.
    // False when there were none. Throws DatabaseError.
    bool TakeOverUnownedRows() const;

    // "Dodaj v seznam": inserts the students and renumbers the list. A student who
    // is already listed stays listed once.
    void AddStudents(const std::vector<qint32>& studentIds) const;
    // Orders the list by class year, division, surname and first name.
    void RenumberRecipientList() const;
    // Drops rows whose student or class no longer exists, keeping the order of the
    // rest (at start-up; the other changes do it on their own).
    void DropMissingStudents() const;
    // The same for a list already known not to be tidy, without reading it again.
    void MakeTidy() const;
    // Removes the rows at the selected positions; the rows below move up.
    void RemoveRows(const std::vector<int>& selectedPositions) const;
    void RemoveAll() const;

    // The rows in position order: "2.a, Ana Kos".
    QStringList ShowRecipientList() const;
    // At start: the rows, whether the list is tidy, and what the counts need of it.
    RecipientListReading ReadAtStart() const;
    int RowCount() const;

private:
    // A stored row: its student and its position as stored (empty when it has none).
    struct StoredRow {
        qint32 studentId = 0;
        QString position;
    };

    void BindOwner(Query& query) const;
    void InsertStudent(qint32 studentId) const;
    // Every row's student and class exist and the positions run 0 to n-1.
    bool IsTidy() const;
    void DeleteRowsOfMissingStudents() const;
    std::vector<StoredRow> RowsByPosition() const;
    std::vector<StoredRow> RowsByClassAndName() const;
    void NumberInOrder(const std::vector<StoredRow>& rows) const;
    void DeleteSelectedRows(const std::vector<int>& selectedPositions) const;

    TPodatki& m_podatki;
    QString m_owner;
};
