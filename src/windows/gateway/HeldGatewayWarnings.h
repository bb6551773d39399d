#pragma once

#include "gateway/GatewayNotifier.h"

#include <QList>
#include <QPair>

class QWidget;

// The link's warnings kept while its progress dialog is up and shown once it has
// gone, over the settings window, which they then name as "this window".
class HeldGatewayWarnings : public GatewayNotifier {
public:
    void ShowWarning(const QString& title, const QString& text) override;
    void ShowOver(QWidget* settingsWindow);

private:
    QList<QPair<QString, QString>> m_warnings;
};
