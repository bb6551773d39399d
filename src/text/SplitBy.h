#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

using TStrArray = QStringList;

// The pieces of text between separators: two separators in a row give an empty
// piece between them, a separator at the very end gives no empty piece after it,
// and an empty text gives one empty piece.
TStrArray SplitBy(const QString& text, QChar separator);
