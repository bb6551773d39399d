#pragma once

#include <QString>
#include <stdexcept>

// A gateway connection that broke, or settings that do not allow one; the text is
// shown to the user as it stands.
class GatewayError : public std::runtime_error {
public:
    explicit GatewayError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};
