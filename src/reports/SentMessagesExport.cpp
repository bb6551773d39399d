#include "reports/SentMessagesExport.h"

#include "compose/SpreadsheetNumber.h"
#include "reports/RecipientDirectory.h"
#include "reports/SentMessages.h"
#include "reports/SentMessagesQuery.h"
#include "text/CsvFileWriter.h"

#include <QDate>
#include <QHash>
#include <utility>
#include <functional>
#include <QTime>

namespace {

QString StateName(qint32 state)
{
    QString label = StateLabel(state);
    // "Poslano: " without its colon and blank.
    label.chop(2);
    return label;
}

// The digits of text[from, from + count) as a number, or -1 when one is no digit.
int Digits(const QString& text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype at = from; at < from + count; ++at) {
        const QChar c = text.at(at);
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}


// "31.12.2024" and "07:30" of a stored "2024-12-31 07:30:00", empty when it is no
// real day and time. The stored form itself is cut by hand, as a log of any length
// meets it on every line; any other form is left to Qt's reading.
std::pair<QString, QString> DayAndTime(const QString& whenSent)
{
    if (whenSent.size() == 19 && whenSent.at(4) == u'-' && whenSent.at(7) == u'-' && whenSent.at(10) == u' '
        && whenSent.at(13) == u':' && whenSent.at(16) == u':') {
        const int year = Digits(whenSent, 0, 4), month = Digits(whenSent, 5, 2), dayOfMonth = Digits(whenSent, 8, 2);
        const int hour = Digits(whenSent, 11, 2), minute = Digits(whenSent, 14, 2), second = Digits(whenSent, 17, 2);
        if (year >= 1000 && QDate::isValid(year, month, dayOfMonth) && QTime::isValid(hour, minute, second)) {
            // Every place is a digit already: the day's are moved, the time's kept.
            const QChar* const in = whenSent.constData();
            const QChar day[] = {in[8], in[9], u'.', in[5], in[6], u'.', in[0], in[1], in[2], in[3]};
            return {QString(day, 10), QString(in + 11, 5)};
        }
    }
    const QDate day = QDate::fromString(whenSent.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(whenSent.mid(11), Qt::ISODate);
    if (!day.isValid() || !time.isValid()) return {};
    return {day.toString(u"dd.MM.yyyy"), time.toString(u"HH:mm")};
}

QStringList TableRow(const SentMessageRow& row, const QString& spreadsheetNumber, const RecipientDirectory& directory)
{
    const auto [day, time] = DayAndTime(row.whenSent);
    return {day,
            time,
            spreadsheetNumber,
            NamedRecipients(row.test, row.kind, row.recipientName, row.childName,
                            row.recipientName.isEmpty() ? directory.NamesOf(row.number) : QString()),
            StateName(row.state),
            row.text,
            row.sentBy};
}

} // namespace

namespace {

QStringList Headings()
{
    return {QStringLiteral("Datum"), QStringLiteral("Čas"),    QStringLiteral("Številka"),
            QStringLiteral("Prejemniki"), QStringLiteral("Stanje"), QStringLiteral("Besedilo"),
            QStringLiteral("Pošiljatelj")};
}

// The rows in the overview's order, read as the log is walked and none kept. A
// number's spreadsheet form is worked out once per number: a log repeats its numbers.
void SentMessagesRows(TPodatki& podatki, const SentMessagesSelection& selection, const RecipientDirectory& directory,
                      const std::function<void(const QStringList& row)>& onRow)
{
    onRow(Headings());
    QHash<QString, QString> spreadsheetNumbers;
    StreamSentMessages(podatki, selection, true, [&](const SentMessageRow& row) {
        auto known = spreadsheetNumbers.constFind(row.number);
        if (known == spreadsheetNumbers.cend()) known = spreadsheetNumbers.insert(row.number, SpreadsheetNumber(row.number));
        onRow(TableRow(row, *known, directory));
    });
}

} // namespace

QList<QStringList> SentMessagesTable(TPodatki& podatki, const SentMessagesSelection& selection,
                                     const RecipientDirectory& directory)
{
    QList<QStringList> table;
    SentMessagesRows(podatki, selection, directory, [&table](const QStringList& row) { table.append(row); });
    return table;
}

int ExportSentMessages(TPodatki& podatki, const SentMessagesSelection& selection, const RecipientDirectory& directory,
                       const QString& path)
{
    CsvFileWriter file(path);
    int written = -1; // the headings are no message
    SentMessagesRows(podatki, selection, directory, [&](const QStringList& row) {
        file.Write(row);
        ++written;
    });
    file.Commit();
    return written;
}
