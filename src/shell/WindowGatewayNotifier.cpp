/*
 * Shows a gateway warning as a message box over m_parent.
 */
#include "shell/WindowGatewayNotifier.h"

#include "shell/MessageBox.h"

void WindowGatewayNotifier::ShowWarning(const QString& title, const QString& text)
{
    MessageBox::Warning(m_parent, title, text);
}
