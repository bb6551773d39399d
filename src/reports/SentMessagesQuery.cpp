/*
 * Turns the overview's filter into SQL and reads the log with it, by page or as a stream. A
 * SentMessagesSelection holds the WHERE text and the values of its parameters; the statement takes
 * the text from Where, and Bind must then give that same query the values before it runs. Both
 * readers share one statement builder, where only the page has LIMIT and OFFSET, and one row
 * reader. Columns that an older file lacks are replaced by constants under the same names, so the
 * reading code need not know the difference.
 */
#include "reports/SentMessagesQuery.h"

#include "compose/SentSmsLog.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "reports/RecipientDirectory.h"
#include "reports/SentMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <optional>

namespace {

QString StateCondition(StateChoice state)
{
    switch (state) {
    case StateChoice::All: break;
    case StateChoice::Sending: return QStringLiteral("State = 0");
    case StateChoice::Sent: return QStringLiteral("State = 1");
    case StateChoice::NotSent: return QStringLiteral("State = 2");
    // NOT IN yields NULL for a NULL state, which WHERE does not accept as true, so NULL is asked
    // for by itself.
    case StateChoice::Other: return QStringLiteral("(State IS NULL OR State NOT IN (0, 1, 2))");
    }
    return {};
}

// A number as people write it ("040 123 456", "+386 40 123456") is found inside the
// stored international form: its digits without the leading zeros of a national number.
QString NumberDigits(const QString& search)
{
    // "040 123 456" becomes "40123456", which is part of "+38640123456"; "00386 40" becomes
    // "38640". A search without digits, or with only zeros, gives an empty string, and no number
    // is then looked for.
    QString digits;
    for (QChar c : search)
        if (c.isDigit() && c.unicode() < 128) digits += c;
    while (digits.startsWith(u'0')) digits.remove(0, 1);
    return digits;
}

// Whether each line is a test send; a file too old to know says no.
QString TestColumn(TPodatki& podatki)
{
    if (!HasTestMarks(podatki)) return QStringLiteral(", 0 AS Preizkus");
    return QStringLiteral(", EXISTS (SELECT 1 FROM TestSMS WHERE TestSMS.ID = SentSMS.ID) AS Preizkus");
}

// The message sent again in each line's place; a file too old to know says none.
QString ResentColumn(TPodatki& podatki)
{
    return HasSendMarks(podatki) ? QStringLiteral(", ResentAs") : QStringLiteral(", NULL AS ResentAs");
}

// Who sent each line and to whom; a file too old to know leaves them empty.
QString RecipientColumns(TPodatki& podatki)
{
    if (!HasSentRecipients(podatki))
        return QStringLiteral(", NULL AS SentBy, NULL AS Kind, NULL AS RecipientName, NULL AS ChildName");
    return QStringLiteral(", SentRecipient.SentBy AS SentBy, SentRecipient.Kind AS Kind, "
                          "SentRecipient.RecipientName AS RecipientName, SentRecipient.ChildName AS ChildName");
}

QString RecipientJoin(TPodatki& podatki)
{
    if (!HasSentRecipients(podatki)) return {};
    // LEFT keeps the messages that have no recipient row; a plain join would drop them from the
    // list.
    return QStringLiteral(" LEFT JOIN SentRecipient ON SentRecipient.SentID = SentSMS.ID");
}

} // namespace

SentMessagesSelection::SentMessagesSelection(const SentMessagesFilter& filter, const RecipientDirectory& directory,
                                             bool sendersRecorded)
{
    QStringList conditions;
    if (const QString state = StateCondition(filter.state); !state.isEmpty()) conditions << state;
    // WhenSent is stored as "yyyy-MM-dd HH:mm:ss", so text order is time order.
    if (filter.from.isValid()) {
        // The bare day "2024-12-01" sorts before "2024-12-01 00:00:00", so the whole first day is
        // in.
        conditions << QStringLiteral("WhenSent >= :ODDNE");
        m_values.emplace_back(QStringLiteral("ODDNE"), filter.from.toString(Qt::ISODate));
    }
    if (filter.to.isValid()) {
        // The bound is the day after, itself left out: a period to 2024-12-31 asks for less than
        // "2025-01-01", which keeps 23:59:59 of the last day.
        conditions << QStringLiteral("WhenSent < :DODNE");
        m_values.emplace_back(QStringLiteral("DODNE"), filter.to.addDays(1).toString(Qt::ISODate));
    }
    const QString search = filter.search.simplified();
    if (!search.isEmpty()) {
        QStringList either;
        // Digits and names are tried side by side and either may match: "Ana 40" looks for numbers
        // with 40 in them and for those the directory finds for the whole search.
        if (const QString digits = NumberDigits(search); !digits.isEmpty()) {
            either << QStringLiteral("RecepientNumber LIKE :STEVILKA");
            // The outer percent signs are LIKE wildcards and %1 stands for the digits: 40 gives
            // "%40%".
            m_values.emplace_back(QStringLiteral("STEVILKA"), QStringLiteral("%%1%").arg(digits));
        }
        if (const QStringList numbers = directory.NumbersMatching(search); !numbers.isEmpty()) {
            // The numbers travel as one JSON array in one parameter, so the statement does not
            // grow with the count of numbers found.
            either << QStringLiteral("RecepientNumber IN (SELECT value FROM json_each(:IMENA))");
            m_values.emplace_back(
                QStringLiteral("IMENA"),
                QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(numbers)).toJson(QJsonDocument::Compact)));
        }
        // Neither a number nor anybody's name: nothing is found.
        conditions << (either.isEmpty() ? QStringLiteral("0") : u'(' + either.join(QStringLiteral(" OR ")) + u')');
    }
    if (!filter.sentBy.isEmpty()) {
        // Without recorded senders there is nothing to compare, so a filter by sender finds no
        // message instead of listing everybody's.
        if (!sendersRecorded) {
            conditions << QStringLiteral("0");
        } else {
            conditions << QStringLiteral("EXISTS (SELECT 1 FROM SentRecipient WHERE SentRecipient.SentID = SentSMS.ID "
                                         "AND SentRecipient.SentBy = :POSILJATELJ)");
            m_values.emplace_back(QStringLiteral("POSILJATELJ"), filter.sentBy);
        }
    }
    if (!conditions.isEmpty()) m_where = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

void SentMessagesSelection::Bind(Query& query) const
{
    for (const auto& [name, value] : m_values) query.BindText(name, value.toString());
}

namespace {

// The overview's statement; limited, it reads a page.
QString SentMessagesStatement(TPodatki& podatki, const SentMessagesSelection& selection, bool withText, bool limited)
{
    // One arg call fills all eight places at once, so a percent sign in an inserted piece is not
    // taken for another place.
    return QStringLiteral("SELECT ID, State, WhenSent, RecepientNumber%1%2%3%4 FROM SentSMS%5%6 %7%8")
        .arg(withText ? QStringLiteral(", SMSText") : QString(), TestColumn(podatki), ResentColumn(podatki),
             RecipientColumns(podatki), RecipientJoin(podatki), selection.Where(),
             QString::fromLatin1(kSentMessagesOrder),
             limited ? QStringLiteral(" LIMIT :KOLIKO OFFSET :ODVRSTE") : QString());
}

// The places of a line's columns, found once per statement: a long log's cells are
// then read without a look-up of their names.
struct SentColumns {
    // The text's place is -1 when SMSText was not selected, as there is no such column to find;
    // ReadRow then gives an empty text.
    SentColumns(const Query& rows, bool withText)
        : id(rows.Position(QStringLiteral("ID"))), state(rows.Position(QStringLiteral("State"))),
          whenSent(rows.Position(QStringLiteral("WhenSent"))), number(rows.Position(QStringLiteral("RecepientNumber"))),
          text(withText ? rows.Position(QStringLiteral("SMSText")) : -1),
          test(rows.Position(QStringLiteral("Preizkus"))), resentAs(rows.Position(QStringLiteral("ResentAs"))),
          sentBy(rows.Position(QStringLiteral("SentBy"))), kind(rows.Position(QStringLiteral("Kind"))),
          recipientName(rows.Position(QStringLiteral("RecipientName"))),
          childName(rows.Position(QStringLiteral("ChildName")))
    {
    }
    int id, state, whenSent, number, text, test, resentAs, sentBy, kind, recipientName, childName;
};

SentMessageRow ReadRow(const Query& rows, const SentColumns& at)
{
    // The values are matched to SentMessageRow by place, not by name, so their order must change
    // together with it.
    return {rows.ReadInteger(at.id),       rows.ReadInteger(at.state),
            rows.ReadText(at.whenSent),    rows.ReadText(at.number),
            at.text >= 0 ? rows.ReadText(at.text) : QString(), rows.ReadBool(at.test),
            rows.ReadInteger(at.resentAs), rows.ReadText(at.sentBy),
            rows.ReadInteger(at.kind),     rows.ReadText(at.recipientName),
            rows.ReadText(at.childName)};
}

} // namespace

std::vector<SentMessageRow> ReadSentMessages(TPodatki& podatki, const SentMessagesSelection& selection, int offset,
                                             int count, bool withText)
{
    Query rows(podatki);
    rows.SetSql(SentMessagesStatement(podatki, selection, withText, true));
    selection.Bind(rows);
    // These two parameters exist only in the limited statement. The order ends with ID, so rows
    // equal in all else keep their places from one page to the next.
    rows.BindInteger(QStringLiteral("KOLIKO"), count);
    rows.BindInteger(QStringLiteral("ODVRSTE"), offset);
    rows.Open();
    const SentColumns at(rows, withText);
    std::vector<SentMessageRow> page;
    page.reserve(size_t(rows.RowCount()));
    for (; !rows.AtEnd(); rows.Next()) page.push_back(ReadRow(rows, at));
    return page;
}

void StreamSentMessages(TPodatki& podatki, const SentMessagesSelection& selection, bool withText,
                        const std::function<void(const SentMessageRow& row)>& onRow)
{
    Query rows(podatki);
    rows.SetSql(SentMessagesStatement(podatki, selection, withText, false));
    selection.Bind(rows);
    std::optional<SentColumns> at;
    rows.Stream([&] {
        // The positions are looked up at the first row and kept for the rest; a selection with no
        // rows never needs them.
        if (!at) at.emplace(rows, withText);
        onRow(ReadRow(rows, *at));
    });
}
