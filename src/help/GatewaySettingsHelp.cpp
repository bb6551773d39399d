/*
 * Holds the one help entry of the gateway settings window, built on the first call; CentredBelow
 * does not use the margin, so it is 0 here.
 */
#include "help/GatewaySettingsHelp.h"

const WindowHelp& GatewaySettingsWindowHelp()
{
    static const WindowHelp help{
        130,
        0,
        {
            {"GatewayGroupBox", "GatewayHelp", "GatewayLabelHelp", "Strežnik za SMS",
             "Naslov, vrata, identifikator računa in ključ dobite od upravljavca strežnika. S klikom na "
             "\"Preizkusi povezavo\" preverite, ali strežnik sprejme prijavo; s klikom na \"Shrani\" "
             "nastavitve zapišete za vsa nadaljnja pošiljanja.",
             HelpPlacement::CentredBelow},
        }};
    return help;
}
