#include "compose/SentSmsLog.h"

#include "data/DataModuleUnit.h"
#include "data/Query.h"

namespace {

constexpr qint64 kStateHandedOver = 0;

} // namespace

qint32 RecordSentSms(const TPodatki& podatki, const QString& recipientNumber, const QString& text,
                     const QDateTime& whenSent)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("INSERT INTO `SentSMS` (`RecepientNumber`, `SMSText`, State, WhenSent) "
                                "VALUES (:RECNUM, :TEXT, :STATE, :KDAJ)"));
    query.BindText(QStringLiteral("RECNUM"), recipientNumber);
    query.BindText(QStringLiteral("TEXT"), text);
    query.BindInteger(QStringLiteral("STATE"), kStateHandedOver);
    query.BindDateTime(QStringLiteral("KDAJ"), whenSent);
    query.Execute();
    // The key of the row just inserted, read from the same connection.
    return qint32(podatki.LastInsertId());
}
