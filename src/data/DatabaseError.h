#pragma once

#include <QString>
#include <stdexcept>

// A failed database operation. Its text is what the user is shown; for a statement
// the engine rejected it carries the engine's own words.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, int engineCode = 0);
    // The engine's own text behind a Slovenian lead-in the staff can place.
    static DatabaseError FromEngine(struct sqlite3* connection);

    QString Message() const { return m_message; }
    int EngineCode() const { return m_engineCode; }
    // A key that already exists, the one error some operations expect and absorb.
    bool IsConstraintViolation() const;

private:
    QString m_message;
    int m_engineCode;
};
