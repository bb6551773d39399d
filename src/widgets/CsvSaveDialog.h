#pragma once

#include <QString>

class QWidget;

// Asks where to save a CSV file. A name typed without an extension gets ".csv"
// before the dialog asks whether to replace a file of that name, so the question
// is about the file that will be written. Empty when the user cancels.
QString AskForCsvSavePath(QWidget* parent, const QString& title, const QString& suggested);

// A typed name without an extension, with ".csv" added, as the dialog adds it.
QString WithCsvSuffix(const QString& path);
