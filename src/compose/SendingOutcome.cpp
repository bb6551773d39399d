#include "compose/SendingOutcome.h"

#include <QStringList>

namespace {

// Longer lists would not fit a message box; the rest are counted.
constexpr int kListedFailures = 10;

QString KindName(RecipientKind kind)
{
    switch (kind) {
    case RecipientKind::Father: return QStringLiteral("oče");
    case RecipientKind::Mother: return QStringLiteral("mati");
    case RecipientKind::Student: break;
    }
    return QStringLiteral("učenec");
}

QString Headline(const SendingOutcome& outcome)
{
    if (!outcome.stopError.isEmpty()) return QStringLiteral("Pošiljanje je bilo prekinjeno: %1").arg(outcome.stopError);
    if (outcome.stoppedByUser) return QStringLiteral("Pošiljanje je bilo ustavljeno.");
    return QStringLiteral("Nekatera sporočila niso bila poslana.");
}

QStringList FailureLines(const std::vector<PersonFailure>& failures)
{
    QStringList lines;
    lines << QStringLiteral("Neuspešnih: %1").arg(failures.size());
    for (size_t i = 0; i < failures.size() && i < size_t(kListedFailures); ++i) {
        const PersonFailure& failure = failures[i];
        lines << QStringLiteral("- %1 (%2): %3").arg(failure.personName, KindName(failure.kind), failure.reason);
    }
    if (failures.size() > size_t(kListedFailures))
        lines << QStringLiteral("- in še %1").arg(failures.size() - size_t(kListedFailures));
    return lines;
}

} // namespace

std::optional<OutcomeBox> OutcomeMessage(const SendingOutcome& outcome)
{
    if (!outcome.loggedIn) return std::nullopt;
    if (outcome.AllHandedOver()) return OutcomeBox{QStringLiteral("Sprejeto"), QStringLiteral("Sporočila so bila poslana!")};

    QStringList lines{Headline(outcome), QString()};
    lines << QStringLiteral("Strežniku predanih sporočil: %1 od %2").arg(outcome.handedOver).arg(outcome.personCount);
    if (!outcome.failures.empty()) lines << FailureLines(outcome.failures);
    if (outcome.notAttempted > 0) lines << QStringLiteral("Neposlanih: %1").arg(outcome.notAttempted);
    const bool onlyStopped = outcome.stoppedByUser && outcome.failures.empty();
    return OutcomeBox{onlyStopped ? QStringLiteral("Pošiljanje ustavljeno") : QStringLiteral("Napaka"),
                      lines.join(u'\n')};
}
