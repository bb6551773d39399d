#include "records/RecordChanged.h"

namespace {

QString ChangedText(const QString& changedBy, const QDateTime& changedAt)
{
    // A row last written by a program that kept no names still gets a whole sentence.
    const QString who = changedBy.isEmpty() ? QStringLiteral("drug uporabnik") : changedBy;
    const QString when = changedAt.isValid()
                             ? QStringLiteral(" (%1)").arg(changedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")))
                             : QString();
    return QStringLiteral("Podatke je medtem spremenil %1%2. Prikazani so novi podatki; vaših sprememb nisem shranil.")
        .arg(who, when);
}

} // namespace

RecordChanged::RecordChanged(const QString& changedBy, const QDateTime& changedAt)
    : DatabaseError(ChangedText(changedBy, changedAt)), m_changedBy(changedBy), m_changedAt(changedAt)
{
}
