#pragma once

#include <QString>
#include <QStringList>

// What the files at a database path say before the engine opens them.

// How the file's header says its commits are kept.
enum class JournalKind { Unknown, Rollback, WriteAhead };

JournalKind HeaderJournalKind(const QString& databasePath);

// The engine's companion files (-wal, -shm, -journal) that stand beside the path.
QStringList CompanionFiles(const QString& databasePath);

// A -wal beside a file in rollback mode was left by another file: the engine would
// replay its pages into this one.
bool HasForeignWriteAheadLog(const QString& databasePath);

// A -journal or -wal beside the file that holds unfinished work, which only a
// connection that may write in the folder can resolve; empty when there is none.
QString UnfinishedWorkFile(const QString& databasePath);

// The path as the user knows it, for messages.
QString ShownPath(const QString& path);
