#pragma once

#include <QString>

class QWidget;

// The program's file dialogs: Qt's own, with sizes and times in Slovenian where
// the platform has no native dialog. An empty path: the user cancelled.
QString ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// Asks before an existing file is replaced.
QString ChooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
// A CSV file to write: a name typed without an extension gets ".csv" before the
// dialog asks whether to replace a file of that name, so the question is about the
// file that will be written.
QString ChooseCsvFileToSave(QWidget* parent, const QString& caption, const QString& suggested);

// A name typed without an extension, with ".csv" added, as the dialog adds it.
QString WithCsvSuffix(const QString& path);
