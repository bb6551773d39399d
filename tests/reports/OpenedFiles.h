#pragma once

#include <QStringList>

// Notes every file this process opens for reading while one of these lives, through the C
// library's open calls that Qt's file classes use; a path listed in refuse is not
// opened at all (the call fails as if it were missing), so a fault shows as a
// failed test rather than a read of a device or a wait on a pipe.
class OpenedFiles {
public:
    explicit OpenedFiles(const QStringList& refuse);
    ~OpenedFiles();
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    // Every path asked for, in order, refused ones included.
    QStringList Paths() const;
};
