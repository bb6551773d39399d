#pragma once

#include <QByteArray>
#include <QString>

// Removes every character of code 32 or less (blanks and control characters) from
// both ends; replies of the gateway and personalised messages are trimmed so.
QByteArray TrimControl(const QByteArray& bytes);
QString TrimControl(const QString& text);
