#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class RecipientDirectory;
class SentMessagesSelection;
class TPodatki;

// What the overview lists under a filter, as a table for a head teacher: a row of
// column names, then one row per message in the overview's order with its date,
// time, number, who has the number today, state and text. Throws DatabaseError.
QList<QStringList> SentMessagesTable(TPodatki& podatki, const SentMessagesSelection& selection,
                                     const RecipientDirectory& directory);

// The table written to path as CSV (UTF-8 with a BOM, ";"), whole or not at all.
// Returns the number of messages written. Throws DatabaseError or CsvError.
int ExportSentMessages(TPodatki& podatki, const SentMessagesSelection& selection, const RecipientDirectory& directory,
                       const QString& path);
