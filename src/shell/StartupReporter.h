#pragma once

#include <QSet>
#include <QString>
#include <exception>
#include <utility>

class QWidget;
class TPodatki;

// Reports what goes wrong while the program starts. A database that could not be
// opened is reported once; the database errors of the windows that then fail to
// load are not reported again, since they all fail for that one reason. Likewise
// an error that several windows meet (one broken table) is shown once.
class StartupReporter {
public:
    explicit StartupReporter(TPodatki& podatki) : m_podatki(podatki) {}

    // Shows the one box about the database when it could not be opened.
    void ReportDatabase() const;

    // Runs a window's creation handler; an error it throws is reported and the
    // start-up goes on with the next window.
    template <typename Handler>
    void RunCreationHandler(QWidget* window, Handler&& handler) const
    {
        try {
            std::forward<Handler>(handler)();
        } catch (const std::exception& error) {
            ReportCreationError(window, error);
        }
    }

private:
    void ReportCreationError(QWidget* window, const std::exception& error) const;

    TPodatki& m_podatki;
    mutable QSet<QString> m_reportedErrors;
};
