#pragma once

#include <QDateTime>
#include <QString>

class TPodatki;

// Records a message about to go to the gateway with state 0 ("Pošiljam") and
// returns its ID, the key under which the gateway will report the message's state.
// Throws DatabaseError, also for an ID past 32 bits (the row is then written).
qint32 RecordSentSms(TPodatki& podatki, const QString& recipientNumber, const QString& text, const QDateTime& whenSent);

// Takes out again the row of a message whose text never left, with its test mark.
// Throws DatabaseError.
void WithdrawSentSms(TPodatki& podatki, qint32 messageId);

// Whether the tables mark test sends: a file that could not be upgraded (read-only)
// has no marks. Throws DatabaseError.
bool HasTestMarks(TPodatki& podatki);

// Marks a recorded message as a test send, in the same transaction as its record.
// Throws DatabaseError.
void MarkTestSms(TPodatki& podatki, qint32 messageId);
