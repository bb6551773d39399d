#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, painted here so that they scale to any size and
// need no image files.
enum class Picture {
    Program,         // the program's picture: a phone with a message bubble
    Exit,            // an open door with an arrow leading out
    MonthlyStats,    // a bar chart
    SentMessages,    // an envelope with a tick
    Classes,         // a blackboard
    Students,        // a pupil
    Templates,       // a message bubble with lines of text
    School,          // a school building
    Promotion,       // steps with an arrow upward
    GatewaySettings, // a server on a network line
    About,           // an "i" badge
    HelpBlue,        // the help mark, normal look
    HelpGreen,       // the help mark, highlighted look
    LeftBlue,        // soft square with a left chevron, normal look
    LeftGreen,       // soft square with a left chevron, highlighted look
    SendBlue,        // soft square with a double right chevron, normal look
    SendGreen,       // soft square with a double right chevron, highlighted look
    Back,            // an arrow back to the main window
    GreenYes,        // a green tick: a number of the right form
    RedNo,           // a red cross: a number of the wrong form, or none
};

QPixmap PaintPicture(Picture picture, int size);
// The square picture at the top of a transparent pixmap of size, for places
// that are not square.
QPixmap PaintPicture(Picture picture, QSize size);
// At normal and double resolution, painted when first in view; Qt derives the
// greyed look of a disabled button.
QIcon PictureIcon(Picture picture, int size = 32);
