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

// Read over the program's own country and area code rows, by the rule the
// student window, the import and the sending run share. Throws DatabaseError.
TestNumber ReadTestNumber(TPodatki& podatki, const QString& typed);
