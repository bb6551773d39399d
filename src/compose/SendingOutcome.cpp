/*
 * Turns the result of a finished run into the title and text of the closing box. OutcomeMessage
 * chooses between no box, a short success box and a summary; the summary is put together line by
 * line from a headline, the counts and two capped lists. Nothing is stored between calls, so the
 * text depends on the outcome alone.
 */
#include "compose/SendingOutcome.h"

#include "compose/RecipientKindName.h"

#include <QStringList>

namespace {

// Longer lists would not fit a message box; the rest are counted.
constexpr int kListedFailures = 10;

QString Headline(const SendingOutcome& outcome)
{
    // The error is tested first, so its text wins over the plain stop line. The last line is for a
    // run that went through its messages but had persons whose message could not be made.
    if (!outcome.stopError.isEmpty()) return QStringLiteral("Pošiljanje je bilo prekinjeno: %1").arg(outcome.stopError);
    if (outcome.stoppedByUser) return QStringLiteral("Pošiljanje je bilo ustavljeno.");
    return QStringLiteral("Nekatera sporočila niso bila poslana.");
}

template <typename Item, typename Line>
void AppendListed(QStringList& lines, const std::vector<Item>& items, Line line)
{
    // With 12 items this gives ten lines and "- in še 2"; with exactly ten there is no closing
    // line.
    for (size_t i = 0; i < items.size() && i < size_t(kListedFailures); ++i) lines << line(items[i]);
    if (items.size() > size_t(kListedFailures))
        lines << QStringLiteral("- in še %1").arg(items.size() - size_t(kListedFailures));
}

QString UnconfirmedLine(const UnconfirmedMessage& message)
{
    // One call fills all three places in a single pass, so a "%1" inside a name or reason is not
    // taken for a place.
    return QStringLiteral("- %1, %2: %3")
        .arg(PersonWithKind(message.personName, message.kind), message.recipientNumber, message.reason);
}

QStringList UnconfirmedLines(const std::vector<UnconfirmedMessage>& unconfirmed)
{
    QStringList lines;
    // Slovenian has a dual: one message "ga", two "ju", more "jih".
    const size_t count = unconfirmed.size();
    const QString them = count == 1 ? QStringLiteral("ga") : count == 2 ? QStringLiteral("ju") : QStringLiteral("jih");
    // Place %2 stands twice in the text, and the one arg(them) fills both.
    lines << QStringLiteral("Nepotrjenih: %1 – strežnik %2 ni potrdil; preverite pregled poslanih sporočil, "
                            "preden %2 pošljete znova:")
                 .arg(count)
                 .arg(them);
    AppendListed(lines, unconfirmed, UnconfirmedLine);
    return lines;
}

QStringList FailureLines(const std::vector<PersonFailure>& failures)
{
    QStringList lines;
    lines << QStringLiteral("Neuspešnih: %1").arg(failures.size());
    AppendListed(lines, failures, [](const PersonFailure& failure) {
        return QStringLiteral("- %1: %2").arg(PersonWithKind(failure.personName, failure.kind), failure.reason);
    });
    return lines;
}

} // namespace

QString PersonWithKind(const QString& personName, RecipientKind kind)
{
    return QStringLiteral("%1 (%2)").arg(personName, RecipientKindName(kind));
}

std::optional<OutcomeBox> OutcomeMessage(const SendingOutcome& outcome)
{
    if (!outcome.loggedIn) return std::nullopt;
    if (outcome.AllHandedOver())
        return OutcomeBox{QStringLiteral("Sprejeto"), QStringLiteral("Sporočila so bila poslana!")};

    // The empty second entry becomes a blank line under the headline once the lines are joined.
    QStringList lines{Headline(outcome), QString()};
    // The total includes the persons in failures: 8 confirmed messages and 2 failures read "8 od
    // 10".
    lines << QStringLiteral("Strežniku predanih sporočil: %1 od %2").arg(outcome.handedOver).arg(outcome.personCount);
    if (!outcome.unconfirmed.empty()) lines << UnconfirmedLines(outcome.unconfirmed);
    if (!outcome.failures.empty()) lines << FailureLines(outcome.failures);
    if (outcome.notSent > 0) lines << QStringLiteral("Neposlanih: %1").arg(outcome.notSent);
    // A stop by the user gets the milder title only if nothing failed and nothing is unconfirmed;
    // otherwise the box is titled as an error.
    const bool onlyStopped = outcome.stoppedByUser && outcome.failures.empty() && outcome.unconfirmed.empty();
    return OutcomeBox{onlyStopped ? QStringLiteral("Pošiljanje ustavljeno") : QStringLiteral("Napaka"),
                      lines.join(u'\n')};
}
