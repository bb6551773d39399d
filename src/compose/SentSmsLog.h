#pragma once

#include "compose/RecipientKind.h"

#include <QDateTime>
#include <QString>
#include <optional>

class TPodatki;

// Records a message about to go to the gateway with state 0 ("Pošiljam") and
// returns its ID, the key under which the gateway will report the message's state.
// The row counts as possibly out (its text may reach the gateway) from its insert
// on. A message sent again in place of an older one names that one as
// replacedMessageId: the old row is marked as sent again under the new ID in the
// same statement group, and the record fails when it was marked already. Throws
// DatabaseError, also for an ID past 32 bits (the row is then written); run it
// inside a transaction.
qint32 RecordSentSms(TPodatki& podatki, const QString& recipientNumber, const QString& text, const QDateTime& whenSent,
                     qint32 replacedMessageId = 0);

// RecordSentSms in two halves, so that the writes of a message's record can travel
// to a server together: WriteSentSms writes the row and returns its ID only where
// the engine's keys can pass 32 bits (then read and checked at once, before the
// transaction commits); otherwise WrittenSentSmsKey reads it after the commit. The
// marks and rows that go with it name it as the row just written.
std::optional<qint32> WriteSentSms(TPodatki& podatki, const QString& recipientNumber, const QString& text,
                                   const QDateTime& whenSent, qint32 replacedMessageId = 0);
qint32 WrittenSentSmsKey(TPodatki& podatki);

// Takes out again the row of a message that the gateway does not hold, with its
// test mark and the mark it put on the message it was sent in place of, in one
// transaction. Throws DatabaseError.
void WithdrawSentSms(TPodatki& podatki, qint32 messageId);

// Marks a row whose text certainly never left, for when it cannot be taken out.
// Throws DatabaseError.
void MarkCertainlyNotOut(TPodatki& podatki, qint32 messageId);

// Whether the tables mark test sends: a file that could not be upgraded (read-only)
// has no marks. Throws DatabaseError.
bool HasTestMarks(TPodatki& podatki);

// Whether the log's rows carry their send marks (CertainlyNotOut, ResentAs): a file
// that could not be upgraded (read-only) has none. Throws DatabaseError.
bool HasSendMarks(TPodatki& podatki);

// Marks the message just written as a test send, in the same transaction as its
// record. Throws DatabaseError.
void MarkTestSms(TPodatki& podatki);

// Who sent a logged message and to whom, as the recipient was at sending: the
// pupil's key, the kind and the name shown then ("Ana Kos"), for a parent also
// the child's. A test send names its sender only.
struct SentRecipientRecord {
    QString sentBy;
    qint32 studentId = 0; // 0: no pupil
    std::optional<RecipientKind> kind;
    QString recipientName;
    QString childName;
};

// Whether the tables record who sent what to whom: a file that could not be
// upgraded (read-only) does not. Throws DatabaseError.
bool HasSentRecipients(TPodatki& podatki);

// Records who sent the message with this ID and to whom, in the transaction of its
// log row. Throws DatabaseError.
void RecordSentRecipient(TPodatki& podatki, qint32 messageId, const SentRecipientRecord& recipient);
// The same for the message just written by WriteSentSms.
void RecordWrittenRecipient(TPodatki& podatki, const SentRecipientRecord& recipient);

// For the message just written in place of replacedMessageId: the recipient of the
// old one, sent now by sentBy (only the sender when the old one has no record).
// Throws DatabaseError.
void RecordResentRecipient(TPodatki& podatki, qint32 replacedMessageId, const QString& sentBy);

// The kind as the log keeps it: 1 učenec, 2 oče, 3 mati.
int StoredKind(RecipientKind kind);
// The kind of a stored value; nothing for a value that is none of them.
std::optional<RecipientKind> KindOfStored(int stored);
