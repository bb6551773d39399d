/*
 * Builds complete HTML pages in Slovene: a month's statistics for one account, or a refusal with
 * its reason. Build sorts the matching messages into counters per day and for the month, and the
 * table helpers turn these into rows. Both kinds of page end in Page, which adds the frame and
 * converts everything to ASCII, so the helpers may use accented letters freely. The helpers do not
 * escape what they are given; text from outside must be escaped before it reaches them.
 */
#include "MonthlyReportPage.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace {

// Counts of one day or of the whole month, by state.
struct StateCounts {
    int handedOver = 0;
    int delivered = 0;
    int notDelivered = 0;
    int Total() const { return handedOver + delivered + notDelivered; }
    void Count(int state)
    {
        // Any value other than 1 and 2 counts as handed over, so each message lands in exactly one
        // counter and Total always matches the number counted.
        if (state == 1) ++delivered;
        else if (state == 2) ++notDelivered;
        else ++handedOver;
    }
};

QString MonthName(int month)
{
    static const std::array<const char*, 12> kNames = {"januar",    "februar", "marec",    "april",
                                                       "maj",       "junij",   "julij",    "avgust",
                                                       "september", "oktober", "november", "december"};
    // The month must be 1 to 12, as it is used as an index without a check; HandleReportPeriod
    // refuses other values first.
    return QString::fromLatin1(kNames[month - 1]);
}

QString Cell(const QString& tag, const QString& text)
{
    // The arg call with two strings fills both places in one pass, so a percent sign and digit
    // inside the text is not taken for a placeholder. Tag td and text 5 give a td element holding
    // 5.
    return QStringLiteral("<%1>%2</%1>").arg(tag, text);
}

QString Row(const QString& tag, const QStringList& cells)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells) row += Cell(tag, cell);
    return row + QStringLiteral("</tr>\n");
}

QString StateTable(const StateCounts& month)
{
    return QStringLiteral("<table border=\"1\" cellpadding=\"4\">\n")
           + Row(QStringLiteral("th"), {QStringLiteral("Stanje"), QStringLiteral("Število sporočil")})
           + Row(QStringLiteral("td"), {QStringLiteral("Dostavljeno"), QString::number(month.delivered)})
           + Row(QStringLiteral("td"), {QStringLiteral("Nedostavljeno"), QString::number(month.notDelivered)})
           + Row(QStringLiteral("td"), {QStringLiteral("V pošiljanju"), QString::number(month.handedOver)})
           + Row(QStringLiteral("th"), {QStringLiteral("Skupaj"), QString::number(month.Total())})
           + QStringLiteral("</table>\n");
}

QString DayTable(const QDate& first, const QList<StateCounts>& days)
{
    QString table = QStringLiteral("<table border=\"1\" cellpadding=\"4\">\n")
                    + Row(QStringLiteral("th"),
                          {QStringLiteral("Dan"), QStringLiteral("Skupaj"), QStringLiteral("Dostavljeno"),
                           QStringLiteral("Nedostavljeno"), QStringLiteral("V pošiljanju")});
    // Index 0 is the first of the month, hence addDays(day) without a correction. Days without
    // messages get a row of zeros, so February 2024 shows 29 rows.
    for (int day = 0; day < days.size(); ++day) {
        const StateCounts& counts = days[day];
        table += Row(QStringLiteral("td"), {first.addDays(day).toString(QStringLiteral("dd.MM.yyyy")),
                                            QString::number(counts.Total()), QString::number(counts.delivered),
                                            QString::number(counts.notDelivered), QString::number(counts.handedOver)});
    }
    return table + QStringLiteral("</table>\n");
}

// Writes characters below 0x80 as they are and others as numeric references: č, U+010D, becomes
// &#269;. The page therefore reads the same in any ASCII-based encoding, and the markup, being
// ASCII, passes unchanged.
QByteArray AsciiWithReferences(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        if (c.unicode() < 0x80) bytes += char(c.unicode());
        else bytes += "&#" + QByteArray::number(c.unicode()) + ';';
    }
    return bytes;
}

} // namespace

QByteArray MonthlyReportPage::Build(qint32 account, int year, int month, const QList<StoredMessage>& messages)
{
    const QDate first(year, month, 1);
    StateCounts total;
    // One zeroed counter for each day of the month, in calendar order.
    QList<StateCounts> days(first.daysInMonth());
    for (const StoredMessage& message : messages) {
        const QDate day = message.received.date();
        // This filter also keeps the index below in range: a date in the same year and month has a
        // day no greater than the size of the list.
        if (message.account != account || day.year() != year || day.month() != month) continue;
        total.Count(message.state);
        // Day 31 goes to index 30. The day is the one the message was received on, whenever its
        // state changed.
        days[day.day() - 1].Count(message.state);
    }
    const QString monthText = QStringLiteral("%1 %2").arg(MonthName(month)).arg(year);
    const QString body = Cell(QStringLiteral("h1"), QStringLiteral("Statistika poslanih sporočil")) + QLatin1Char('\n')
                         + Cell(QStringLiteral("p"), QStringLiteral("Račun %1, %2").arg(account).arg(monthText))
                         + QLatin1Char('\n') + StateTable(total)
                         + Cell(QStringLiteral("h2"), QStringLiteral("Po dnevih")) + QLatin1Char('\n')
                         + DayTable(first, days);
    return Page(QStringLiteral("Statistika poslanih sporočil: %1").arg(monthText), body);
}

QByteArray MonthlyReportPage::Refusal(const QString& reason)
{
    const QString title = QStringLiteral("Statistike ni mogoče pripraviti");
    // The reason can repeat what the client sent, so its markup characters are escaped here. This
    // has to precede the conversion to references in Page; the other way round, the ampersand of
    // each reference would itself be escaped and shown as text.
    return Page(title, Cell(QStringLiteral("h1"), title) + QLatin1Char('\n')
                           + Cell(QStringLiteral("p"), reason.toHtmlEscaped()) + QLatin1Char('\n'));
}

QByteArray MonthlyReportPage::Page(const QString& title, const QString& body)
{
    return AsciiWithReferences(QStringLiteral("<!DOCTYPE html>\n<html lang=\"sl\">\n<head><title>%1</title></head>\n"
                                              "<body>\n%2</body>\n</html>\n")
                                   .arg(title, body));
}
