#include "reports/SentMessagesExport.h"

#include "compose/SpreadsheetNumber.h"
#include "reports/RecipientDirectory.h"
#include "reports/SentMessages.h"
#include "reports/SentMessagesQuery.h"
#include "text/CsvWriter.h"

#include <QDate>
#include <QTime>

namespace {

// A large log is read in pieces, not in one result held twice.
constexpr int kRowsPerRead = 5000;

QString StateName(qint32 state)
{
    QString label = StateLabel(state);
    // "Poslano: " without its colon and blank.
    label.chop(2);
    return label;
}

QStringList TableRow(const SentMessageRow& row, const RecipientDirectory& directory)
{
    const QDate day = QDate::fromString(row.whenSent.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(row.whenSent.mid(11), Qt::ISODate);
    const bool known = day.isValid() && time.isValid();
    return {known ? day.toString(u"dd.MM.yyyy") : QString(),
            known ? time.toString(u"HH:mm") : QString(),
            SpreadsheetNumber(row.number),
            NamedRecipients(row.test, row.kind, row.recipientName, row.childName,
                            row.recipientName.isEmpty() ? directory.NamesOf(row.number) : QString()),
            StateName(row.state),
            row.text,
            row.sentBy};
}

} // namespace

QList<QStringList> SentMessagesTable(TPodatki& podatki, const SentMessagesSelection& selection,
                                     const RecipientDirectory& directory)
{
    QList<QStringList> table{{QStringLiteral("Datum"), QStringLiteral("Čas"), QStringLiteral("Številka"),
                              QStringLiteral("Prejemniki"), QStringLiteral("Stanje"), QStringLiteral("Besedilo"),
                              QStringLiteral("Pošiljatelj")}};
    for (int offset = 0;; offset += kRowsPerRead) {
        const std::vector<SentMessageRow> rows = ReadSentMessages(podatki, selection, offset, kRowsPerRead, true);
        for (const SentMessageRow& row : rows) table.append(TableRow(row, directory));
        if (rows.size() < size_t(kRowsPerRead)) break;
    }
    return table;
}

int ExportSentMessages(TPodatki& podatki, const SentMessagesSelection& selection, const RecipientDirectory& directory,
                       const QString& path)
{
    const QList<QStringList> table = SentMessagesTable(podatki, selection, directory);
    WriteCsvFile(path, table);
    return int(table.size()) - 1;
}
