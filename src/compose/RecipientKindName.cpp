/*
 * Gives the Slovenian word for a recipient kind; a value outside the enum reads as "učenec".
 */
#include "compose/RecipientKindName.h"

QString RecipientKindName(RecipientKind kind)
{
    switch (kind) {
    case RecipientKind::Father: return QStringLiteral("oče");
    case RecipientKind::Mother: return QStringLiteral("mati");
    case RecipientKind::Student: break;
    }
    return QStringLiteral("učenec");
}
