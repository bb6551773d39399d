#include "reports/SentMessages.h"

#include "data/PositionLookup.h"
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

QStringList ListSentMessages(const TPodatki& podatki)
{
    Query rows(podatki);
    rows.SetSql(QString::fromLatin1(kSentMessagesStatement));
    rows.Open();
    QStringList lines;
    lines.reserve(rows.RowCount());
    for (; !rows.AtEnd(); rows.Next()) {
        // Read as the local day and time stored, without a time-zone lookup per row:
        // a large log lists in a blink.
        const QString whenSent = rows.ReadText(QStringLiteral("WhenSent"));
        lines.append(SentMessageLine(rows.ReadInteger(QStringLiteral("State")),
                                     QDate::fromString(whenSent.left(10), Qt::ISODate),
                                     QTime::fromString(whenSent.mid(11), Qt::ISODate),
                                     rows.ReadText(QStringLiteral("RecepientNumber"))));
    }
    return lines;
}

QString LoadSentTextAt(const TPodatki& podatki, int position)
{
    Query rows(podatki);
    rows.SetSql(QString::fromLatin1(kSentMessagesStatement));
    rows.Open();
    MoveToListPosition(rows, position);
    return rows.ReadText(QStringLiteral("SMSText"));
}
