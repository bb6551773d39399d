// The help of the gateway settings window.
#include "HelpChecks.h"

#include "windows/gateway/GatewaySettingsWindow.h"

#include <gtest/gtest.h>

namespace {

using GatewaySettingsHelpTest = WindowHelpFixture<GatewaySettingsWindow>;

// The table holds one row, so this checks the help of the group box alone. Adjacent literals join
// into one text, which is why two of them end in a blank: without it the words at the join would
// run together.
TEST_F(GatewaySettingsHelpTest, TheGroupBoxExplainsWhereTheSettingsComeFrom)
{
    ExpectHelpOf(form, {{"GatewayGroupBox",
                         "GatewayHelp",
                         "GatewayLabelHelp",
                         "Strežnik za SMS",
                         "Naslov, vrata, identifikator računa in ključ dobite od upravljavca strežnika. S klikom na "
                         "\"Preizkusi povezavo\" preverite, ali strežnik sprejme prijavo; s klikom na \"Shrani\" "
                         "nastavitve zapišete za vsa nadaljnja pošiljanja.",
                         {85, 27, 300, 130}}});
}

} // namespace
