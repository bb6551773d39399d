#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be read or written, in words staff understand; the
// system's own text, often in English, only when no plainer reason is known.
QString FileReadProblem(const QString& path, const QFileDevice& file);
QString FileWriteProblem(const QString& path, const QFileDevice& file);
