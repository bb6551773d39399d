#pragma once

#include "gateway/GatewayNotifier.h"

#include <QPointer>
#include <QWidget>

// Shows the gateway link's warnings in the program's message boxes, over the
// window that started the gateway work.
class WindowGatewayNotifier : public GatewayNotifier {
public:
    explicit WindowGatewayNotifier(QWidget* parent) : m_parent(parent) {}
    void ShowWarning(const QString& title, const QString& text) override;

private:
    QPointer<QWidget> m_parent;
};
