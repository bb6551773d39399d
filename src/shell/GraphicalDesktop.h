#pragma once

#include <QProcessEnvironment>
#include <QString>

// Whether the program can open a window, asked before the application object is made:
// without a display Qt ends the program with an English message and an abort, where
// staff should read what is missing and how to run the program anyway.
class GraphicalDesktop {
public:
    // Empty when the environment names a display for the window system Qt will use,
    // or chooses one that needs none (offscreen, say); else what is missing, with how
    // to start the program on a virtual display.
    static QString Missing(const QProcessEnvironment& environment);
    // What to say when the display named cannot be reached.
    static QString Unreachable(const QProcessEnvironment& environment);

private:
    static QString Advice();
};
