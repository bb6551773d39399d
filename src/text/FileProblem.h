#pragma once

#include <QString>
#include <QtGlobal>

class QFileDevice;

// Why a file could not be read or written, in words staff understand. The
// system's own text is never shown: it is often in English ("Unknown error").
QString FileReadProblem(const QString& path, const QFileDevice& file);
// bytesWanted: how much was to be written, so a disk with less room reads as full.
QString FileWriteProblem(const QString& path, const QFileDevice& file, qint64 bytesWanted = 1);
