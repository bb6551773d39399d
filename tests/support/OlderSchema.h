#pragma once

#include <QStringList>

// Statements that take a file made by this program back to the tables of an older
// version (without setting its user_version), for tests of what the program does
// with files of older programs. Each later version of the tables adds its undoing
// here.
QStringList UndoingStepsAbove(int version);
