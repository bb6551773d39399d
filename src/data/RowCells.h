#pragma once

#include <QString>
#include <QVariant>

// The cells of the row a streamed statement stands on, by column position: the
// value as stored (null, a 64-bit integer, a real number or text), or as text
// read the way Query::ReadText reads it.
class RowCells {
public:
    virtual ~RowCells() = default;
    virtual QVariant Value(int column) const = 0;
    virtual QString Text(int column) const = 0;
};
