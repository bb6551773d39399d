#pragma once

#include "help/StepGuide.h"

#include <QIcon>
#include <QPixmap>

class QLabel;
class QWidget;

// The two looks of each step guide target, held by six hidden pictures of the
// main window: BlueHelp and GreenHelp for the help marks, BlueLeft and GreenLeft
// for "Dodaj v seznam", BlueRight and GreenRight (the enabled and the disabled
// cell side by side) for "Pošlji!". The blue ones are what the window shows anyway.
class GuidePictures {
public:
    explicit GuidePictures(QWidget* client);

    QPixmap HelpMark(GuideLook look) const;
    QIcon AddGlyph(GuideLook look) const;
    QIcon SendGlyph(GuideLook look) const;

private:
    static QLabel* MakeHolder(const char* name, const QPixmap& picture, QWidget* client);

    QLabel* BlueHelp;
    QLabel* GreenHelp;
    QLabel* BlueLeft;
    QLabel* GreenLeft;
    QLabel* BlueRight;
    QLabel* GreenRight;
};
