#pragma once

#include "StoredMessage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

// The store file is UTF-8 text, one record per line, seven fields separated by tabs:
//   serial  account  id  state  received  number  text
// id is empty while no ID line has come; received is ISO 8601 local time with
// milliseconds; in number and text a backslash, tab, CR and LF are written as
// \\ \t \r \n. A message is written again whenever it changes; the last record
// of a serial holds. Lines starting with "#" are comments.

// One record, ended by LF.
QByteArray FormatStoreRecord(const StoredMessage& message);
// The record of one line (without its LF); none for a comment or a malformed line.
std::optional<StoredMessage> ParseStoreRecord(QByteArrayView line);
// Every message of the store file at path, the last record of each, in serial
// order. A missing file holds no messages; a line still being written is skipped.
QList<StoredMessage> ReadStoreFile(const QString& path);
