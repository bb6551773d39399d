/*
 * Holds one plan and presents it as short text lines, as spreadsheet rows and as a page for
 * printing. The constructor works out the lines of skipped persons once; the other methods read
 * those lines and the stored plan, so the forms agree on persons and counts. ExcludedLines feeds
 * both the rows and the page, which makes the shape of its lines matter to both.
 */
#include "compose/SendingPreview.h"

#include "compose/RecipientKindName.h"
#include "compose/SpreadsheetNumber.h"
#include "text/CsvWriter.h"


namespace {

// The order here is the order of the lines in ExcludedLines, and a reason not listed here gets no
// line there.
const SkipReason kExcludedReasons[] = {SkipReason::SendFlagOff, SkipReason::NotChosen};

QString Capitalised(QString text)
{
    // Looks for the first letter rather than the first character, so a text that opens with the
    // quote mark » still gets its capital. The text is a copy, and the caller's string stays as it
    // was.
    for (QChar& character : text)
        if (character.isLetter()) {
            character = character.toUpper();
            break;
        }
    return text;
}

QString Cell(const QString& text)
{
    // Escaping keeps characters such as < and & in a name or message as text instead of letting
    // them change the table.
    return QStringLiteral("<td>%1</td>").arg(text.toHtmlEscaped());
}

} // namespace

SendingPreview::SendingPreview(SendingPlan plan) : m_plan(std::move(plan))
{
    // Reads m_plan and not the parameter, which was moved from in the initialiser. Persons skipped
    // for other reasons are left to ExcludedLines, which only counts them.
    for (const SkippedPerson& person : m_plan.skipped)
        if (IsNumberReason(person.reason))
            m_skippedLines.push_back(
                {person.personName, RecipientKindName(person.kind), SkipReasonText(person.reason)});
    // Failures come after all skipped persons, and the rows and the page keep this order.
    for (const PersonFailure& failure : m_plan.failures)
        m_skippedLines.push_back({failure.personName, RecipientKindName(failure.kind), failure.reason});
}

QStringList SendingPreview::ExcludedLines() const
{
    QStringList lines;
    for (SkipReason reason : kExcludedReasons)
        if (const int count = m_plan.SkipCount(reason); count > 0)
            lines << QStringLiteral("%1: %2").arg(Capitalised(SkipReasonText(reason))).arg(count);
    return lines;
}

QString SendingPreview::TotalsText() const
{
    QString text = QStringLiteral("Število sporočil: %1 (SMS-ov: %2)   Brez sporočila zaradi številke: %3")
                       .arg(m_plan.MessageCount())
                       .arg(m_plan.SmsTotal())
                       .arg(m_plan.NumberSkipCount());
    if (!m_plan.failures.empty())
        text += QStringLiteral("   Sporočila ni mogoče pripraviti: %1").arg(m_plan.failures.size());
    return text;
}

QList<QStringList> SendingPreview::CsvRows() const
{
    // Rows differ in width: five cells for a message, three for a skipped person, two for a count.
    QList<QStringList> rows{{"Prejemnik", "Vrsta", "Številka", "Besedilo", "SMS-ov"}};
    for (const PlannedMessage& message : m_plan.messages)
        rows << QStringList{message.personName, RecipientKindName(message.kind),
                            SpreadsheetNumber(message.recipientNumber), message.text,
                            QString::number(message.SmsCount())};
    if (!m_skippedLines.empty()) {
        // The empty row sets this section apart from the messages; with no skipped lines, the
        // section and its heading are both left out.
        rows << QStringList{} << QStringList{"Brez sporočila", "Vrsta", "Razlog"};
        for (const SkippedLine& line : m_skippedLines) rows << QStringList{line.name, line.kind, line.reason};
    }
    rows << QStringList{};
    // Splits "label: 3" into a label cell and a count cell. This relies on ": " standing only
    // before the count, so a reason text containing it would give an extra cell.
    for (const QString& line : ExcludedLines()) rows << line.split(QStringLiteral(": "));
    rows << QStringList{"Število sporočil", QString::number(m_plan.MessageCount())}
         << QStringList{"SMS-ov", QString::number(m_plan.SmsTotal())}
         << QStringList{"Brez sporočila zaradi številke", QString::number(m_plan.NumberSkipCount())};
    return rows;
}

QString SendingPreview::PrintHtml() const
{
    QString html = QStringLiteral("<h2>Predogled pošiljanja</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                                  "<tr><th>Prejemnik</th><th>Vrsta</th><th>Številka</th><th>Besedilo</th>"
                                  "<th>SMS-ov</th></tr>");
    // The number is shown here as the plan holds it, while CsvRows passes it through
    // SpreadsheetNumber first.
    for (const PlannedMessage& message : m_plan.messages)
        html += QStringLiteral("<tr>") + Cell(message.personName) + Cell(RecipientKindName(message.kind))
                + Cell(message.recipientNumber) + Cell(message.text) + Cell(QString::number(message.SmsCount()))
                + QStringLiteral("</tr>");
    html += QStringLiteral("</table>");
    if (!m_skippedLines.empty()) {
        html += QStringLiteral("<h3>Brez sporočila</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                               "<tr><th>Oseba</th><th>Vrsta</th><th>Razlog</th></tr>");
        for (const SkippedLine& line : m_skippedLines)
            html += QStringLiteral("<tr>") + Cell(line.name) + Cell(line.kind) + Cell(line.reason)
                    + QStringLiteral("</tr>");
        html += QStringLiteral("</table>");
    }
    // These lines do not go through Cell, so they are escaped here, before the paragraph tags are
    // put around them.
    for (const QString& line : ExcludedLines()) html += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
    html += QStringLiteral("<p><b>%1</b></p>").arg(TotalsText().toHtmlEscaped());
    return html;
}

void ExportSendingPreview(const SendingPreview& preview, const QString& path)
{
    // The rows are complete before the writer is called, so the file at path is not touched while
    // they are being built.
    WriteCsvFile(path, preview.CsvRows());
}
