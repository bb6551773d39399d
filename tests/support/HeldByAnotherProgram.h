#pragma once

#include "FileWorld.h"

#include <QString>

struct sqlite3;

// Another program in a transaction on the file, through the bare engine:
// "BEGIN IMMEDIATE" lets others read, "BEGIN EXCLUSIVE" lets no one.
class HeldByAnotherProgram : public FileWorld {
public:
    HeldByAnotherProgram(const QString& path, const char* begin);
    ~HeldByAnotherProgram() override;
    HeldByAnotherProgram(const HeldByAnotherProgram&) = delete;
    HeldByAnotherProgram& operator=(const HeldByAnotherProgram&) = delete;

    // Ends the transaction and the connection.
    void Release() override;

private:
    sqlite3* m_connection = nullptr;
};
