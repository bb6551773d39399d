#pragma once

#include <QtGlobal>

// A stored row as a window showed it: its key and the version it had then. A save
// or delete of it changes it only while that is still its version.
struct ShownRow {
    qint32 id = 0;
    qint32 version = 0;
};
