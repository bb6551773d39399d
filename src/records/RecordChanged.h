#pragma once

#include "data/DatabaseError.h"

#include <QDateTime>

// The row a window showed was changed by someone else meanwhile: the save or
// delete wrote nothing. The message names who changed it last and when.
class RecordChanged : public DatabaseError {
public:
    RecordChanged(const QString& changedBy, const QDateTime& changedAt);

    QString ChangedBy() const { return m_changedBy; }
    QDateTime ChangedAt() const { return m_changedAt; }

private:
    QString m_changedBy;
    QDateTime m_changedAt;
};
