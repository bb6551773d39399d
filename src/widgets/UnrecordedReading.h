#pragma once

class QWidget;

// A reading (an overview, an export, a report) that could not be written in the
// record of processing, a read-only file's, goes on; each window says so once.
void NoteUnrecordedReading(QWidget* window, bool recorded);
