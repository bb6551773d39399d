#pragma once

#include <QString>

class TPodatki;

// The number a test message goes to, typed in one field as people write it
// (national or international): the recipient number in the log's form, or why
// it cannot be sent to.
struct TestNumber {
    QString recipientNumber; // "+38641123456"
    QString problem;
    bool Fits() const { return problem.isEmpty(); }
};

// Read with the student window's rule over the program's own country and area
// code rows, then with the sending run's. Throws DatabaseError.
TestNumber ReadTestNumber(TPodatki& podatki, const QString& typed);
