#pragma once

#include "TempDatabase.h"

#include <QStringList>
#include <vector>

// The demo school filled up with generated students to a total, spread over its
// six classes (at 20,000 a class holds some 3,350), every one of them in the
// recipient list; and one class of 20 that is not listed, first in the class list.
class BigSchool {
public:
    explicit BigSchool(int students, Backend backend = Backend::File);

    // One school per size (and backend) for the whole run: building one takes longer than its benchmarks.
    static BigSchool& OfSize(int students, Backend backend = Backend::File);

    TempDatabase db;
    std::vector<qint32> smallClass;

private:
    void AddSmallClass();
    void ListEveryoneElse();
};

struct sqlite3;

// The rows of the recipient list as the window shows them, in list order (every
// row of a big school's list is its one user's).
constexpr const char* kShownRecipientRows =
    "SELECT c.Year || '.' || c.Division || ', ' || s.Name || ' ' || s.Surname FROM ListBoxFeed AS lbf "
    "JOIN Student AS s ON lbf.StudentID = s.ID JOIN Class AS c ON s.ClassID = c.ID ORDER BY lbf.ListBoxPosition";

// Runs one statement and steps through its rows, reading every column as text.
// Returns the rows, each as its columns joined by a tab.
QStringList ReadRowsBare(sqlite3* connection, const char* sql);
