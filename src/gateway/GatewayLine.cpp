#include "gateway/GatewayLine.h"

#include "text/SlovenianCount.h"
#include "text/Windows1250.h"

QString GatewayLineProblem(const QString& text)
{
    // A CR or LF inside would let one text pose as further protocol lines.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        return QStringLiteral("vsebuje prehod v novo vrstico");
    if (!IsWindows1250Text(text))
        return QStringLiteral("vsebuje znake zunaj nabora Windows-1250: %1").arg(CharactersOutsideWindows1250(text));
    // Windows-1250 writes one byte per character.
    if (text.size() > kGatewayLineLimit)
        return QStringLiteral("%1, strežnik pa v eni vrstici sprejme največ %2")
            .arg(CountPhrase(text.size(), {QStringLiteral("ima %1 znak"), QStringLiteral("ima %1 znaka"),
                                           QStringLiteral("ima %1 znake"), QStringLiteral("ima %1 znakov")}))
            .arg(kGatewayLineLimit);
    return QString();
}

QString TextBeyondLineLimitMessage()
{
    return QStringLiteral("Besedilo sporočila je lahko dolgo največ %1, saj strežnik daljšega ne sprejme. "
                          "Vnos, ki bi ga podaljšal čez to mejo, ni bil sprejet.")
        .arg(CountPhrase(kGatewayLineLimit, {QStringLiteral("%1 znak"), QStringLiteral("%1 znaka"),
                                             QStringLiteral("%1 znake"), QStringLiteral("%1 znakov")}));
}
