#pragma once

#include "records/ImportColumns.h"
#include "records/StudentRecord.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class TPodatki;

struct ImportOptions {
    bool updateExisting = false; // else a pupil already in the class is skipped
    bool createClasses = false;  // else a row of an unknown class is refused
};

enum class ImportAction : quint8 { Add, Update, Skip, Refuse };

// What the import will do with one row of the file, and why.
struct ImportRow {
    int rowNumber = 0; // as a spreadsheet numbers it: the headings are row 1
    ImportAction action = ImportAction::Refuse;
    QStringList reasons;
    // Written, but not all as the file has it (a number that cannot be used); the
    // reasons say what.
    bool caveat = false;
    // Persons without a number whose "Pošiljam" the file left to the default: off.
    int sendOffWithoutNumber = 0;
    QString className;               // "7.a", or as the file wrote it when it reads as no class
    StudentRecord record;            // classId 0 while the class is still to be made
    std::optional<qint32> studentId; // the pupil an update rewrites
    // What an update leaves as stored: the fields the file has no column for, and a
    // send flag without its column beside a number that fits.
    QSet<ImportField> kept;
    QString newClassYear; // the class to make first, when classId is 0
    QString newClassDivision;
};

// "dodan", "posodobljen", "preskočen", "zavrnjen".
QString ActionText(ImportAction action);
// "vrstica 4: dodan (telefon očeta: ...)", the row as the preview and the tool show it.
QString ImportRowLine(const ImportRow& row);

// Every row of the file after the headings, read with the field of each column,
// against the classes, pupils and phone codes stored; writes nothing. Throws
// DatabaseError when the stored rows cannot be read.
QList<ImportRow> PreviewImport(TPodatki& podatki, const QList<QStringList>& fileRows, const QList<ImportField>& columns,
                               const ImportOptions& options);

// The same, a row at a time, for a file too large to hold as rows: the stored
// rows are read on construction, and each row of the file given to Read (the
// headings not among them) in the file's order.
class ImportPreviewer {
public:
    // fileRows: how many rows the file is known to have, if it is.
    ImportPreviewer(TPodatki& podatki, const QList<ImportField>& columns, const ImportOptions& options,
                    qsizetype fileRows = 0);
    ~ImportPreviewer();
    ImportPreviewer(const ImportPreviewer&) = delete;
    ImportPreviewer& operator=(const ImportPreviewer&) = delete;

    // rowNumber as a spreadsheet numbers the row.
    ImportRow Read(int rowNumber, const QStringList& cells);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
