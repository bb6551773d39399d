#pragma once

#include <QString>

class QWidget;

// The program's file dialogs: Qt's own, with sizes and times in Slovenian where
// the platform has no native dialog. An empty path: the user cancelled.
QString ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// Asks before an existing file is replaced.
QString ChooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
