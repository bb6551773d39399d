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

QString SentMessageLine(qint32 state, const QDateTime& whenSent, const QString& recipientNumber)
{
    return StateLabel(state) + whenSent.toString(QStringLiteral("dd.MM.yyyy, HH:mm")) + QStringLiteral("   ") +
           recipientNumber;
}

QStringList ListSentMessages(const TPodatki& podatki)
{
    Query rows(podatki);
    rows.SetSql(QString::fromLatin1(kSentMessagesStatement));
    rows.Open();
    QStringList lines;
    for (; !rows.AtEnd(); rows.Next())
        lines.append(SentMessageLine(rows.ReadInteger(QStringLiteral("State")), rows.ReadDateTime(QStringLiteral("WhenSent")),
                                     rows.ReadText(QStringLiteral("RecepientNumber"))));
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
