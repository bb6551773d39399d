#pragma once

#include <QString>

// How the link's warnings reach the user. The windows supply a message-box
// implementation; tests record what would have been shown.
class GatewayNotifier {
public:
    virtual ~GatewayNotifier() = default;
    virtual void ShowWarning(const QString& title, const QString& text) = 0;
};
