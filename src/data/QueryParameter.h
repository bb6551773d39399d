#pragma once

#include <QString>
#include <QVariant>

// A value bound to a :NAME mark of a statement: text, or a 64-bit integer for
// integers and yes/no.
struct QueryParameter {
    QString name;
    QVariant value;
};
