#pragma once

#include <QString>
#include <QtGlobal>

class QFileDevice;

// Why a file could not be read or written, in words staff understand. The
// system's own text is never shown: it is often in English ("Unknown error").
QString FileReadProblem(const QString& path, const QFileDevice& file);
// bytesWanted: how much was to be written, so a disk with less room reads as full.
QString FileWriteProblem(const QString& path, const QFileDevice& file, qint64 bytesWanted = 1);

// Whether something other than a file or a folder (a device, a pipe) stands at
// path: saving there would put a new file in its place instead of writing to it.
bool IsNeitherFileNorFolder(const QString& path);
