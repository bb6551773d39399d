/*
 * Words the question asked before a run from the counts in the plan.
 */
#include "compose/SendingPlan.h"

QString ConfirmationTitle()
{
    return QStringLiteral("Potrditev pošiljanja");
}

QString ConfirmationText(const SendingPlan& plan)
{
    QString text = QStringLiteral("Ali res želite poslati sporočila?\n\nŠtevilo sporočil: %1\nŠtevilo prejemnikov: %2")
                       .arg(plan.MessageCount())
                       .arg(plan.PersonCount());
    // PersonCount includes these failures: 5 messages and 2 failures show as 5 messages, 7
    // recipients and this extra line with 2.
    if (!plan.failures.empty())
        text += QStringLiteral("\nPrejemnikov, za katere sporočila ni mogoče pripraviti: %1").arg(plan.failures.size());
    return text;
}
