#include "shell/StartupReporter.h"

#include "data/DataModuleUnit.h"
#include "shell/HandlerGuard.h"
#include "shell/MessageBox.h"

void StartupReporter::ReportDatabase() const
{
    if (m_podatki.IsOpen()) return;
    MessageBox::Error(nullptr, QStringLiteral("%1\n\nProgram bo deloval brez podatkov iz baze.").arg(m_podatki.OpenError()));
}

void StartupReporter::ReportCreationError(QWidget* window, const std::exception& error) const
{
    if (!m_podatki.IsOpen()) return;
    ShowHandlerError(window, error);
}
