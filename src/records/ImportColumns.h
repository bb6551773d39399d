#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The fields a column of a student file can hold.
enum class ImportField {
    None,
    Name,
    Surname,
    Class,
    StudentPhone,
    SendToStudent,
    Father,
    FatherPhone,
    SendToFather,
    Mother,
    MotherPhone,
    SendToMother,
    WhoseCost,
};

// Every field a column can be given, None first, in the order the columns are written.
QList<ImportField> ImportFields();
// The heading the program writes and shows for a field: "Ime", "Telefon očeta", ...
QString FieldHeading(ImportField field);

// The field of each column, by its heading; the usual Slovenian headings in any
// letter case, with or without marks on č, š, ž. A field goes to its first column only.
QList<ImportField> ProposeColumns(const QStringList& headings);

// The headings of the fields no import can do without (name, surname, class)
// that no column is given.
QStringList MissingFields(const QList<ImportField>& columns);
