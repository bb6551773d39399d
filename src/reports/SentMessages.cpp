/*
 * Builds the texts shown for a logged message: its state, time, number, recipients and sender. The
 * pieces are plain functions over stored values; the optional ones return an empty string when
 * there is nothing to say and bring their own leading blanks, so callers join them without checks.
 * NamedRecipients picks between the recipient recorded at sending and today's owners of the
 * number. LoadSentText alone reads the database.
 */
#include "reports/SentMessages.h"

#include "compose/RecipientKindName.h"
#include "compose/SentSmsLog.h"
#include "data/Query.h"

#include <QRegularExpression>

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

namespace {

// "2004-03-05 14:07:59" as the log stores it, with a day and time that exist.
bool IsStoredDateTime(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d(:\\d\\d)?$"));
    // The shape must hold before the cuts below: they take the parts by fixed places, such as the
    // month at 5 and the hour at 11.
    if (!shape.match(text).hasMatch()) return false;
    const QDate day(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    // QDate refuses days such as 2023-02-29; the hour and minute are checked by range, as the
    // pattern alone lets 29:75 through.
    return day.isValid() && text.mid(11, 2).toInt() < 24 && text.mid(14, 2).toInt() < 60;
}

} // namespace

QString SentMessageLine(qint32 state, const QString& whenSent, const QString& recipientNumber, const QString& names)
{
    // The stored local time rearranged by its places: a page of lines is made
    // without parsing and printing a date for each.
    QString line = IsStoredDateTime(whenSent)
                       ? StateLabel(state) + whenSent.mid(8, 2) + u'.' + whenSent.mid(5, 2) + u'.' + whenSent.left(4)
                             + QStringLiteral(", ") + whenSent.mid(11, 5) + QStringLiteral("   ") + recipientNumber
                       : SentMessageLine(state, QDate(), QTime(), recipientNumber);
    // The blanks come with the names, so a line without names ends at the number.
    if (!names.isEmpty()) line += QStringLiteral("   ") + names;
    return line;
}

QString ResentMark(qint32 resentAs)
{
    if (resentAs == 0) return QString();
    return QStringLiteral("   (poslano znova kot sporočilo %1)").arg(resentAs);
}

QString WhoReceived(bool test, const QString& names)
{
    if (!test) return names;
    return names.isEmpty() ? QStringLiteral("preizkusno") : QStringLiteral("preizkusno, ") + names;
}

QString RecordedRecipient(qint32 storedKind, const QString& recipientName, const QString& childName)
{
    if (recipientName.isEmpty()) return QString();
    const std::optional<RecipientKind> kind = KindOfStored(storedKind);
    // A kind that KindOfStored does not know still shows the name, without brackets.
    if (!kind) return recipientName;
    const QString kindName = RecipientKindName(*kind);
    // A student is the child, so a child's name is left out even when one is stored; a parent
    // without one gets only the kind, as "Mira Kos (mati)".
    if (*kind == RecipientKind::Student || childName.isEmpty())
        return QStringLiteral("%1 (%2)").arg(recipientName, kindName);
    return QStringLiteral("%1 (%2, otrok: %3)").arg(recipientName, kindName, childName);
}

QString SenderMark(const QString& sentBy)
{
    if (sentBy.isEmpty()) return QString();
    return QStringLiteral("   Pošiljatelj: ") + sentBy;
}

QString NamedRecipients(bool test, qint32 storedKind, const QString& recipientName, const QString& childName,
                        const QString& namesOfNumber)
{
    // An empty recipientName makes this empty whatever the kind, and only then are the names of
    // the number used.
    const QString recorded = RecordedRecipient(storedKind, recipientName, childName);
    return recorded.isEmpty() ? WhoReceived(test, namesOfNumber) : WhoReceived(test, recorded);
}

QString LoadSentText(TPodatki& podatki, qint32 messageId)
{
    Query row(podatki);
    row.SetSql(QStringLiteral("SELECT SMSText FROM SentSMS WHERE ID = :ID"));
    row.BindInteger(QStringLiteral("ID"), messageId);
    row.Open();
    return row.ReadText(QStringLiteral("SMSText"));
}
