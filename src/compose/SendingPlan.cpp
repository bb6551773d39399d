/*
 * Counts what a finished plan holds and words the two boxes that can come before a run.
 * ConfirmationText takes its figures from the plan's own counting methods, while NothingToSendText
 * walks the failures and skipped persons to name a few of them. The plan is only read here.
 */
#include "compose/SendingPlan.h"

#include "compose/MessageCount.h"
#include "compose/SendingOutcome.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr int kNamedWhenNothingIsSent = 5;

} // namespace

int PlannedMessage::SmsCount() const
{
    // The leading :: reaches the free function; without it the name would find this method, which
    // takes no argument.
    return ::SmsCount(int(text.size()));
}

int SendingPlan::SmsTotal() const
{
    int total = 0;
    // Texts can differ in length from person to person, so each message is counted by itself.
    for (const PlannedMessage& message : messages) total += message.SmsCount();
    return total;
}

int SendingPlan::NumberSkipCount() const
{
    return int(std::count_if(skipped.begin(), skipped.end(),
                             [](const SkippedPerson& person) { return IsNumberReason(person.reason); }));
}

int SendingPlan::SkipCount(SkipReason reason) const
{
    return int(std::count_if(skipped.begin(), skipped.end(),
                             [reason](const SkippedPerson& person) { return person.reason == reason; }));
}

QString ConfirmationTitle()
{
    return QStringLiteral("Potrditev pošiljanja");
}

QString ConfirmationText(const SendingPlan& plan)
{
    // The message count fills both the first and the third place, because each planned message
    // goes to one person.
    QString text = QStringLiteral("Ali res želite poslati sporočila?\n\nŠtevilo sporočil: %1 (SMS-ov: %2)\n"
                                  "Število prejemnikov: %3\nBrez sporočila zaradi številke: %4")
                       .arg(plan.MessageCount())
                       .arg(plan.SmsTotal())
                       .arg(plan.MessageCount())
                       .arg(plan.NumberSkipCount());
    if (!plan.failures.empty())
        text += QStringLiteral("\nPrejemnikov, za katere sporočila ni mogoče pripraviti: %1").arg(plan.failures.size());
    return text;
}

QString NothingToSendText(const SendingPlan& plan)
{
    QStringList lines{QStringLiteral("Nobenemu na seznamu ne bo poslano nobeno sporočilo:")};
    QStringList named;
    for (const PersonFailure& failure : plan.failures)
        named << QStringLiteral("%1: %2").arg(PersonWithKind(failure.personName, failure.kind), failure.reason);
    // Two passes over the same list put number reasons ahead of the rest, and each pass keeps the
    // plan's order. A father without a number is thus named before a student who was merely not
    // chosen.
    for (bool numberReasons : {true, false})
        for (const SkippedPerson& person : plan.skipped)
            if (IsNumberReason(person.reason) == numberReasons)
                named << QStringLiteral("%1: %2").arg(PersonWithKind(person.personName, person.kind),
                                                      SkipReasonText(person.reason));
    // A shorter list is taken whole. With 7 persons, five are named and the last line says "… in
    // še 2".
    lines << named.mid(0, kNamedWhenNothingIsSent);
    if (named.size() > kNamedWhenNothingIsSent)
        lines << QStringLiteral("… in še %1").arg(named.size() - kNamedWhenNothingIsSent);
    return lines.join(u'\n');
}
