/*
 * Shows gateway warnings in boxes; m_parent reads null once its window is destroyed.
 */
#include "widgets/WindowGatewayNotifier.h"

#include "widgets/MessageBox.h"

void WindowGatewayNotifier::ShowWarning(const QString& title, const QString& text)
{
    MessageBox::Warning(m_parent, title, text);
}
