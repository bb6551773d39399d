#pragma once

#include <QString>
#include <stdexcept>

// A failure the user is shown as it stands: its text is for the staff, in
// Slovenian, and names what they can act on. Every error the program shows in its
// "Napaka" box is one of these (a database, gateway or report file failure), so a
// window catches them once, as UserError.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};
