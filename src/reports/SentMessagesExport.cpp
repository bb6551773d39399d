#include "reports/SentMessagesExport.h"

#include "compose/SpreadsheetNumber.h"
#include "reports/RecipientDirectory.h"
#include "reports/SentMessages.h"
#include "reports/SentMessagesQuery.h"
#include "text/CsvFileWriter.h"

#include <QDate>
#include <QHash>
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

QStringList TableRow(const SentMessageRow& row, const QString& spreadsheetNumber, const RecipientDirectory& directory)
{
    const QDate day = QDate::fromString(row.whenSent.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(row.whenSent.mid(11), Qt::ISODate);
    const bool known = day.isValid() && time.isValid();
    return {known ? day.toString(u"dd.MM.yyyy") : QString(),
            known ? time.toString(u"HH:mm") : QString(),
            spreadsheetNumber,
            WhoReceived(row.test, directory.NamesOf(row.number)),
            StateName(row.state),
            row.text};
}

} // namespace

namespace {

QStringList Headings()
{
    return {QStringLiteral("Datum"), QStringLiteral("Čas"),    QStringLiteral("Številka"),
            QStringLiteral("Prejemniki"), QStringLiteral("Stanje"), QStringLiteral("Besedilo")};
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
