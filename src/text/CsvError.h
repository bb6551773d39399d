#pragma once

#include <QString>
#include <stdexcept>

// A CSV file that could not be read or written; the text, in Slovenian, names the
// file and the reason, and is what the user is shown.
class CsvError : public std::runtime_error {
public:
    explicit CsvError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};
