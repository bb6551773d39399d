#pragma once

#include <QPoint>
#include <QString>

class QWidget;
struct WindowHelp;

// Checks that every group box of help has its mark at its top right corner and,
// where it has help, the label over the mark; that entering each label shows the
// window's panel with the entry's title and text at the entry's placement, and
// leaving hides it again.
void ExpectHelpOf(QWidget& window, const WindowHelp& help);

// Enters the help label as the pointer does; returns where the panel opened
// (-1, -1 when it did not), and leaves it again.
QPoint HelpPanelOpensAt(QWidget& window, const QString& helpLabel);
