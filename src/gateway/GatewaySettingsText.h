#pragma once

#include <QString>

// The gateway settings as the settings window shows and takes them: each value as
// text, as written in veltrano.ini or as typed.
struct GatewaySettingsText {
    QString gatewayAddress;
    QString gatewayPort;
    QString accountIdentifier;
    QString handshakeKey;
};
