#include "reports/SentMessages.h"

#include "data/Query.h"

QString StateLabel(qint32 state)
{
    switch (state) {
    case 0: return QStringLiteral("Pošiljam: ");
    case 1: return QStringLiteral("Poslano: ");
    case 2: return QStringLiteral("Neodposlano: ");
    default: return QStringLiteral("Stanje %1: ").arg(state);
    }
}

QString SentMessageLine(qint32 state, const QDate& day, const QTime& time, const QString& recipientNumber)
{
    const QString when = day.isValid() && time.isValid()
                             ? day.toString(u"dd.MM.yyyy") + QStringLiteral(", ") + time.toString(u"HH:mm")
                             : QString();
    return StateLabel(state) + when + QStringLiteral("   ") + recipientNumber;
}

QString SentMessageLine(qint32 state, const QString& whenSent, const QString& recipientNumber, const QString& names)
{
    // Read as the local day and time stored, without a time-zone lookup per row.
    QString line = SentMessageLine(state, QDate::fromString(whenSent.left(10), Qt::ISODate),
                                   QTime::fromString(whenSent.mid(11), Qt::ISODate), recipientNumber);
    if (!names.isEmpty()) line += QStringLiteral("   ") + names;
    return line;
}

QString LoadSentText(const TPodatki& podatki, qint32 messageId)
{
    Query row(podatki);
    row.SetSql(QStringLiteral("SELECT SMSText FROM SentSMS WHERE ID = :ID"));
    row.BindInteger(QStringLiteral("ID"), messageId);
    row.Open();
    return row.ReadText(QStringLiteral("SMSText"));
}
