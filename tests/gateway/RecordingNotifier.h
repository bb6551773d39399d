#pragma once

#include "gateway/GatewayNotifier.h"

#include <QList>
#include <QString>

// Keeps the warnings the link would have shown, in order.
class RecordingNotifier : public GatewayNotifier {
public:
    struct Warning {
        QString title;
        QString text;
    };
    void ShowWarning(const QString& title, const QString& text) override { warnings.append({title, text}); }
    QList<Warning> warnings;
};
