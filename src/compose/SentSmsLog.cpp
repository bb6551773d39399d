/*
 * Writes a message's row into SentSMS with state 0 before its text leaves, adds the rows that
 * belong to it, and takes it out or marks it when the gateway does not hold it. The companion rows
 * in TestSMS and SentRecipient can name the message through last_insert_rowid(), so they must run
 * on the same connection as WriteSentSms, after it and before another insert moves that key.
 * WithdrawSentSms opens its own transaction; the other writers rely on the caller's, so that a
 * thrown DatabaseError can undo the message's row together with its companions.
 */
#include "compose/SentSmsLog.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseBackend.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/SchemaSteps.h"
#include "data/Transaction.h"

#include <limits>

namespace {

// Written by the insert and demanded again by the delete in WithdrawSentSms, so a row whose state
// has moved on is not deleted.
constexpr qint64 kStateHandedOver = 0;

// The old row names the one just written as sent in its place.
void MarkSentAgain(TPodatki& podatki, qint32 oldId)
{
    // The update itself is the test: ResentAs IS NULL lets one resend claim the old row. If row 7
    // already names row 9, nothing changes, the count is 0 and the throw leaves the caller to
    // abandon the new row.
    Query mark(podatki);
    mark.SetSql(QStringLiteral("UPDATE SentSMS SET ResentAs = last_insert_rowid() WHERE ID = :STARI AND ResentAs IS NULL"));
    mark.BindInteger(QStringLiteral("STARI"), oldId);
    mark.Execute();
    // Another window, or a run of a moment ago, has sent it again already.
    if (podatki.ChangedRows() != 1)
        throw DatabaseError(QStringLiteral("sporočilo %1 je bilo medtem že poslano znova ali ga ni več v dnevniku")
                                .arg(oldId));
}

// The gateway takes 32-bit IDs: past them the record fails before anything leaves.
qint32 CheckedKey(qint64 id)
{
    // 2147483647 still passes, 2147483648 throws. Without the test the cast below would turn the
    // larger one into a negative ID, and the gateway's reports would find no row.
    if (id > std::numeric_limits<qint32>::max())
        throw DatabaseError(QStringLiteral("Dnevnik poslanih sporočil je dosegel največjo številko sporočila (%1), "
                                           "zato sporočila ni mogoče zapisati.")
                                .arg(std::numeric_limits<qint32>::max()));
    return qint32(id);
}

// The message's key is given as SQL: :ID bound to messageId, or the row just written.
void InsertSentRecipient(TPodatki& podatki, const QString& key, std::optional<qint32> messageId,
                         const SentRecipientRecord& recipient)
{
    // The two ways to name the message must agree: messageId is given exactly when key is the text
    // ":ID", since the parameter exists in the SQL only then.
    Query query(podatki);
    query.SetSql(QStringLiteral("INSERT INTO SentRecipient (SentID, SentBy, StudentID, Kind, RecipientName, ChildName) "
                                "VALUES (%1, :POSLAL, :UCENEC, :VRSTA, :PREJEMNIK, :OTROK)")
                     .arg(key));
    if (messageId) query.BindInteger(QStringLiteral("ID"), *messageId);
    query.BindText(QStringLiteral("POSLAL"), recipient.sentBy);
    // What is not known is stored as NULL, not as 0 or an empty text: a test send with studentId
    // 0, no kind and empty names leaves four NULLs beside its sender.
    const bool pupil = recipient.studentId != 0;
    query.BindValue(QStringLiteral("UCENEC"), pupil ? QVariant(qlonglong(recipient.studentId)) : QVariant());
    query.BindValue(QStringLiteral("VRSTA"),
                    recipient.kind ? QVariant(qlonglong(StoredKind(*recipient.kind))) : QVariant());
    query.BindValue(QStringLiteral("PREJEMNIK"),
                    recipient.recipientName.isEmpty() ? QVariant() : QVariant(recipient.recipientName));
    query.BindValue(QStringLiteral("OTROK"),
                    recipient.childName.isEmpty() ? QVariant() : QVariant(recipient.childName));
    query.Execute();
}

// The key the last insert on this connection took from a table's counter.
const QString kWrittenKey = QStringLiteral("last_insert_rowid()");

} // namespace

qint32 RecordSentSms(TPodatki& podatki, const QString& recipientNumber, const QString& text, const QDateTime& whenSent,
                     qint32 replacedMessageId)
{
    // The caller needs the ID at once, so where WriteSentSms did not have to read it, it is read
    // here, still inside the caller's transaction.
    const std::optional<qint32> known = WriteSentSms(podatki, recipientNumber, text, whenSent, replacedMessageId);
    return known ? *known : WrittenSentSmsKey(podatki);
}

std::optional<qint32> WriteSentSms(TPodatki& podatki, const QString& recipientNumber, const QString& text,
                                   const QDateTime& whenSent, qint32 replacedMessageId)
{
    // CertainlyNotOut keeps its default: the row is possibly out before its first line leaves.
    Query query(podatki);
    query.SetSql(QStringLiteral("INSERT INTO `SentSMS` (`RecepientNumber`, `SMSText`, State, WhenSent) "
                                "VALUES (:RECNUM, :TEXT, :STATE, :KDAJ)"));
    query.BindText(QStringLiteral("RECNUM"), recipientNumber);
    query.BindText(QStringLiteral("TEXT"), text);
    query.BindInteger(QStringLiteral("STATE"), kStateHandedOver);
    query.BindDateTime(QStringLiteral("KDAJ"), whenSent);
    query.Execute();
    // Where no key can pass 32 bits, nothing needs reading before the commit.
    std::optional<qint32> known;
    // An engine whose keys reach 9223372036854775807 has its key read and checked here, while the
    // insert can still be rolled back. One whose counter ends at 2147483647 returns nothing, which
    // spares a read that would force queued writes out early.
    if (podatki.Backend().LargestKey() > std::numeric_limits<qint32>::max()) known = CheckedKey(podatki.LastInsertId());
    // Must follow the insert, because the update takes the new ID from last_insert_rowid(). Zero
    // means that no older message is replaced.
    if (replacedMessageId != 0) MarkSentAgain(podatki, replacedMessageId);
    return known;
}

qint32 WrittenSentSmsKey(TPodatki& podatki)
{
    // Has to run before another insert on this connection, or it would return that row's key.
    return CheckedKey(podatki.LastInsertId());
}

void WithdrawSentSms(TPodatki& podatki, qint32 messageId)
{
    // All the deletions stand or fall together: a failure on the way throws before Commit() is
    // reached.
    Transaction withdrawal(podatki);
    Query unmark(podatki);
    // MarkSentAgain accepts only a row whose ResentAs is NULL, so without this the older message
    // could not be sent again after the failed attempt.
    unmark.SetSql(QStringLiteral("UPDATE SentSMS SET ResentAs = NULL WHERE ResentAs = :ID"));
    unmark.BindInteger(QStringLiteral("ID"), messageId);
    unmark.Execute();
    Query query(podatki);
    // A row that has left state 0 stays in the log, and the statement then deletes nothing without
    // an error.
    query.SetSql(QStringLiteral("DELETE FROM SentSMS WHERE ID = :ID AND State = :STATE"));
    query.BindInteger(QStringLiteral("ID"), messageId);
    query.BindInteger(QStringLiteral("STATE"), kStateHandedOver);
    query.Execute();
    // A test send's mark goes with its row; a file too old for marks has none.
    if (HasTestMarks(podatki)) {
        Query mark(podatki);
        // NOT EXISTS ties the mark to the outcome of the delete above: if the row was kept because
        // of its state, its mark stays too. The order matters, since before that delete the row
        // would still be found.
        mark.SetSql(QStringLiteral("DELETE FROM TestSMS WHERE ID = :ID AND NOT EXISTS "
                                   "(SELECT 1 FROM SentSMS WHERE SentSMS.ID = TestSMS.ID)"));
        mark.BindInteger(QStringLiteral("ID"), messageId);
        mark.Execute();
    }
    // Who sent it goes with its row; a file too old to record it has none.
    if (HasSentRecipients(podatki)) {
        Query recipient(podatki);
        recipient.SetSql(QStringLiteral("DELETE FROM SentRecipient WHERE SentID = :ID AND NOT EXISTS "
                                        "(SELECT 1 FROM SentSMS WHERE SentSMS.ID = SentRecipient.SentID)"));
        recipient.BindInteger(QStringLiteral("ID"), messageId);
        recipient.Execute();
    }
    withdrawal.Commit();
}

void MarkCertainlyNotOut(TPodatki& podatki, qint32 messageId)
{
    Query query(podatki);
    // Touches the mark alone and leaves State as it is. An ID that is not in the log changes no
    // row and raises no error here.
    query.SetSql(QStringLiteral("UPDATE SentSMS SET CertainlyNotOut = 1 WHERE ID = :ID"));
    query.BindInteger(QStringLiteral("ID"), messageId);
    query.Execute();
}

void MarkTestSms(TPodatki& podatki)
{
    Query query(podatki);
    // The mark takes the message's own key as its ID, which is how WithdrawSentSms finds it later.
    query.SetSql(QStringLiteral("INSERT INTO TestSMS (ID) VALUES (%1)").arg(kWrittenKey));
    query.Execute();
}

bool HasTestMarks(TPodatki& podatki)
{
    // To be asked before a statement names TestSMS, as WithdrawSentSms does: on older tables such
    // a statement would fail.
    return podatki.Backend().SchemaVersion() >= kTestMarksSchemaVersion;
}

bool HasSendMarks(TPodatki& podatki)
{
    return podatki.Backend().SchemaVersion() >= kSendMarksSchemaVersion;
}

bool HasSentRecipients(TPodatki& podatki)
{
    return podatki.Backend().SchemaVersion() >= kOwnListsSchemaVersion;
}

int StoredKind(RecipientKind kind)
{
    // The numbers are spelled out rather than taken from the enum, so reordering RecipientKind
    // cannot change the meaning of stored rows. KindOfStored must stay the exact inverse.
    switch (kind) {
    case RecipientKind::Father: return 2;
    case RecipientKind::Mother: return 3;
    case RecipientKind::Student: break;
    }
    return 1;
}

std::optional<RecipientKind> KindOfStored(int stored)
{
    // A stored 0 or 4 gives nothing instead of passing for a student.
    switch (stored) {
    case 1: return RecipientKind::Student;
    case 2: return RecipientKind::Father;
    case 3: return RecipientKind::Mother;
    default: return std::nullopt;
    }
}

void RecordSentRecipient(TPodatki& podatki, qint32 messageId, const SentRecipientRecord& recipient)
{
    InsertSentRecipient(podatki, QStringLiteral(":ID"), messageId, recipient);
}

void RecordWrittenRecipient(TPodatki& podatki, const SentRecipientRecord& recipient)
{
    InsertSentRecipient(podatki, kWrittenKey, std::nullopt, recipient);
}

void RecordResentRecipient(TPodatki& podatki, qint32 replacedMessageId, const QString& sentBy)
{
    // Copies the recipient inside the database, so names and kind stay as they were at the first
    // sending even if the pupil's data has changed since. Only the key and the sender are new.
    Query copy(podatki);
    copy.SetSql(QStringLiteral("INSERT INTO SentRecipient (SentID, SentBy, StudentID, Kind, RecipientName, ChildName) "
                               "SELECT %1, :POSLAL, StudentID, Kind, RecipientName, ChildName FROM SentRecipient "
                               "WHERE SentID = :STARI")
                    .arg(kWrittenKey));
    copy.BindText(QStringLiteral("POSLAL"), sentBy);
    copy.BindInteger(QStringLiteral("STARI"), replacedMessageId);
    copy.Execute();
    // No row copied means that the old message has no recipient record; the new one then gets a
    // row with its sender and NULL for the rest.
    if (podatki.ChangedRows() == 0) RecordWrittenRecipient(podatki, {sentBy, 0, std::nullopt, {}, {}});
}
