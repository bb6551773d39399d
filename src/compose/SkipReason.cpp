/*
 * Turns each reason for leaving a person out into the Slovene words shown to staff.
 */
#include "compose/SkipReason.h"

QString SkipReasonText(SkipReason reason)
{
    // There is no default branch, so a compiler can warn when a new reason has no text; a value
    // outside the enum gives a null string.
    switch (reason) {
    case SkipReason::ClassGone: return QStringLiteral("razreda ni več");
    case SkipReason::NoNumber: return QStringLiteral("ni številke");
    case SkipReason::CountryGone: return QStringLiteral("države številke ni več");
    case SkipReason::AreaCodeGone: return QStringLiteral("omrežne skupine številke ni več");
    case SkipReason::WrongNumberForm: return QStringLiteral("napačna oblika številke");
    case SkipReason::NotChosen: return QStringLiteral("ta vrsta prejemnika ni izbrana");
    case SkipReason::SendFlagOff: return QStringLiteral("»Pošiljam sporočila« ni izbrano");
    }
    return QString();
}
