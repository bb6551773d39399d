#pragma once

#include <QString>

class TPodatki;

// What "Izbriši osebo" did: the log lines blanked, and those left because somebody
// else of the school has that number today.
struct ErasureResult {
    int blanked = 0;
    int left = 0;
    // "Izbrisanih vrstic dnevnika: 3. Ohranjenih: 1, ker to številko ima še kdo drug."
    QString Text() const;
};

// One pupil's data as one text: the pupil's and parents' stored data, every logged
// message to their numbers (date, state, text) and the lines of the record of
// processing about the pupil. A pupil no longer stored throws UserError.
QString PersonDataText(TPodatki& podatki, qint32 studentId);

// Writes that text to a file its owner alone may read and records the export
// (without the file's name, which may hold the person's). The export is a reading:
// false when the line could not be written (a read-only file), the file stands.
// Throws UserError when the file cannot be written.
bool ExportPersonData(TPodatki& podatki, qint32 studentId, const QString& path);

// Deletes the pupil and blanks the log lines to the pupil and the parents: number
// and text become "izbrisano", the recipient's name and key kept beside the line
// are cleared; ID, state and date stay. A line tied to the pupil is always blanked;
// an older one, known only by its number, only when nobody else has that number
// today. All in one transaction with its line in the record. A pupil no longer
// stored throws UserError.
ErasureResult ErasePerson(TPodatki& podatki, qint32 studentId);
