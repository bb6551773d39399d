/*
 * Filters the errors of start-up so that one cause gives one box: a failed opening silences later
 * database errors, and other errors are remembered by their text.
 */
#include "shell/StartupReporter.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"

void StartupReporter::ReportDatabase() const
{
    if (m_podatki.IsOpen()) return;
    MessageBox::Error(nullptr,
                      QStringLiteral("%1\n\nProgram jo bo znova poskusil odpreti ob naslednjem opravilu z bazo.")
                          .arg(m_podatki.OpenError()));
}

void StartupReporter::ReportCreationError(QWidget* window, const std::exception& error) const
{
    // Only the database's errors repeat the one box already shown; any other is news.
    if (!m_podatki.IsOpen() && dynamic_cast<const DatabaseError*>(&error)) return;
    const QString text = ErrorText(error);
    // The text alone is the key, so the same message from a second window is dropped.
    if (m_reportedErrors.contains(text)) return;
    m_reportedErrors.insert(text);
    ShowHandlerError(window, error);
}
