#include "compose/SentSmsLog.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseBackend.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/SchemaSteps.h"
#include "data/Transaction.h"

#include <limits>

namespace {

constexpr qint64 kStateHandedOver = 0;

void MarkSentAgain(TPodatki& podatki, qint32 oldId, qint32 newId)
{
    Query mark(podatki);
    mark.SetSql(QStringLiteral("UPDATE SentSMS SET ResentAs = :NOVI WHERE ID = :STARI AND ResentAs IS NULL"));
    mark.BindInteger(QStringLiteral("NOVI"), newId);
    mark.BindInteger(QStringLiteral("STARI"), oldId);
    mark.Execute();
    // Another window, or a run of a moment ago, has sent it again already.
    if (podatki.ChangedRows() != 1)
        throw DatabaseError(QStringLiteral("sporočilo %1 je bilo medtem že poslano znova ali ga ni več v dnevniku")
                                .arg(oldId));
}

} // namespace

qint32 RecordSentSms(TPodatki& podatki, const QString& recipientNumber, const QString& text, const QDateTime& whenSent,
                     qint32 replacedMessageId)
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
    // The key of the row just inserted, read from the same connection. The gateway
    // takes 32-bit IDs: past them the record fails before anything leaves.
    const qint64 id = podatki.LastInsertId();
    if (id > std::numeric_limits<qint32>::max())
        throw DatabaseError(QStringLiteral("Dnevnik poslanih sporočil je dosegel največjo številko sporočila (%1), "
                                           "zato sporočila ni mogoče zapisati.")
                                .arg(std::numeric_limits<qint32>::max()));
    if (replacedMessageId != 0) MarkSentAgain(podatki, replacedMessageId, qint32(id));
    return qint32(id);
}

void WithdrawSentSms(TPodatki& podatki, qint32 messageId)
{
    Transaction withdrawal(podatki);
    Query unmark(podatki);
    unmark.SetSql(QStringLiteral("UPDATE SentSMS SET ResentAs = NULL WHERE ResentAs = :ID"));
    unmark.BindInteger(QStringLiteral("ID"), messageId);
    unmark.Execute();
    Query query(podatki);
    query.SetSql(QStringLiteral("DELETE FROM SentSMS WHERE ID = :ID AND State = :STATE"));
    query.BindInteger(QStringLiteral("ID"), messageId);
    query.BindInteger(QStringLiteral("STATE"), kStateHandedOver);
    query.Execute();
    // A test send's mark goes with its row; a file too old for marks has none.
    if (HasTestMarks(podatki)) {
        Query mark(podatki);
        mark.SetSql(QStringLiteral("DELETE FROM TestSMS WHERE ID = :ID AND NOT EXISTS "
                                   "(SELECT 1 FROM SentSMS WHERE SentSMS.ID = TestSMS.ID)"));
        mark.BindInteger(QStringLiteral("ID"), messageId);
        mark.Execute();
    }
    withdrawal.Commit();
}

void MarkCertainlyNotOut(TPodatki& podatki, qint32 messageId)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("UPDATE SentSMS SET CertainlyNotOut = 1 WHERE ID = :ID"));
    query.BindInteger(QStringLiteral("ID"), messageId);
    query.Execute();
}

void MarkTestSms(TPodatki& podatki, qint32 messageId)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("INSERT INTO TestSMS (ID) VALUES (:ID)"));
    query.BindInteger(QStringLiteral("ID"), messageId);
    query.Execute();
}

bool HasTestMarks(TPodatki& podatki)
{
    return podatki.Backend().SchemaVersion() >= kTestMarksSchemaVersion;
}

bool HasSendMarks(TPodatki& podatki)
{
    return podatki.Backend().SchemaVersion() >= kSendMarksSchemaVersion;
}
