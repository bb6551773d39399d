#pragma once

#include "text/UserError.h"

#include <QString>

// A failed database operation. Its text is what the user is shown; for a statement
// the engine rejected it carries the engine's own words, or a Slovenian reason where
// the staff can act on it (a lock, a read-only file, a full disk).
class DatabaseError : public UserError {
public:
    explicit DatabaseError(const QString& message, int engineCode = 0, const QString& engineText = QString());
    // A server's failure with its five-character SQLSTATE.
    static DatabaseError FromServer(const QString& message, const QString& sqlState, const QString& engineText);
    // The reason behind a Slovenian lead-in the staff can place.
    static DatabaseError FromEngine(struct sqlite3* connection);
    // The engine's failure in words for the user: Slovenian where it is a state of
    // the file, the disk or the computer, the engine's own text otherwise (a rule
    // of the schema, whose text names what it guards).
    static QString EngineReason(int engineCode, const QString& engineText);

    int EngineCode() const { return m_engineCode; }
    // The server's SQLSTATE; empty for a file and for the program's own errors.
    QString SqlState() const { return m_sqlState; }
    // The engine's own words, without the lead-in; empty for the program's own errors.
    QString EngineText() const { return m_engineText; }
    // A key that already exists, the one error some operations expect and absorb.
    bool IsConstraintViolation() const;
    // Another connection holds the file; trying again later may succeed.
    bool IsLocked() const;
    // The connection ended before a commit's reply and nothing could tell whether it was stored.
    bool LeavesCommitUnknown() const;

private:
    int m_engineCode;
    QString m_engineText;
    QString m_sqlState;
};
