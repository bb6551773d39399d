#pragma once

#include <QString>
#include <stdexcept>

// The report file could not be written; the text names the file and the system's reason.
class ReportFileError : public std::runtime_error {
public:
    explicit ReportFileError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};
