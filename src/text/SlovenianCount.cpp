/*
 * Picks the form by the count's last two digits, sign ignored: 101 takes one, 111 takes many.
 */
#include "text/SlovenianCount.h"

QString CountPhrase(qint64 count, const SlovenianForms& forms)
{
    const qint64 lastTwo = (count < 0 ? -count : count) % 100;
    const QString* form = &forms.many;
    if (lastTwo == 1) form = &forms.one;
    else if (lastTwo == 2) form = &forms.two;
    else if (lastTwo == 3 || lastTwo == 4) form = &forms.few;
    return form->arg(count);
}
