/*
 * Collects warnings in the order they arrive and later shows them one box after another, with the
 * menu path in their texts replaced.
 */
#include "windows/gateway/HeldGatewayWarnings.h"

#include "gateway/SettingsPlace.h"
#include "widgets/MessageBox.h"

#include <utility>

void HeldGatewayWarnings::ShowWarning(const QString& title, const QString& text)
{
    m_warnings.append({title, text});
}

void HeldGatewayWarnings::ShowOver(QWidget* settingsWindow)
{
    // The list is emptied first, so a second call does not repeat these warnings.
    const QList<QPair<QString, QString>> warnings = std::exchange(m_warnings, {});
    for (const auto& [title, text] : warnings)
        MessageBox::Warning(settingsWindow, title,
                            QString(text).replace(SettingsMenuPlace(), QStringLiteral("v tem oknu")));
}
