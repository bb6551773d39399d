#pragma once

#include "gateway/GatewayNotifier.h"

#include <QString>
#include <stdexcept>

// For work against a prompt gateway, where any warning means the measurement is void.
class ThrowingNotifier : public GatewayNotifier {
public:
    void ShowWarning(const QString& title, const QString& text) override
    {
        throw std::runtime_error((title + QStringLiteral(": ") + text).toStdString());
    }
};
