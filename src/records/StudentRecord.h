#pragma once

#include <QString>
#include <optional>

// One person's phone entry as a student row stores it: row references into
// Country and AreaCodeTable, the number as typed, and whether messages go to the
// person by default.
struct PhoneEntry {
    qint32 countryId = 0;
    qint32 areaCodeId = 0;
    QString number;
    bool send = false;
};

// The values one save of a student writes, as they stand: texts untrimmed,
// numbers as typed.
struct StudentRecord {
    QString name;
    QString surname;
    PhoneEntry studentPhone;
    QString fathersName;
    QString fathersSurname;
    PhoneEntry fatherPhone;
    QString mothersName;
    QString mothersSurname;
    PhoneEntry motherPhone;
    // 0 the school pays, 1 the family. Saved without a value, a changed student
    // keeps the value stored, which may be neither.
    std::optional<qint32> whoseCost;
    qint32 classId = 0;
};

// A stored student as the window shows it. The phone entries' row references are
// those of rows that exist, 0 where a stored reference names none.
struct LoadedStudent {
    qint32 studentId = 0;
    qint32 rowVersion = 0;
    QString classYear;
    StudentRecord record;
};
