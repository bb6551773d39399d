/*
 * Checks that the help marks of the monthly statistics window open their panels with the expected
 * title, text and place, by handing one table to the shared ExpectHelpOf.
 */
#include "HelpChecks.h"

#include "windows/reports/MonStatMgmnt.h"

namespace {

// The second area's label is called RazredLabelHelp although its mark is PorociloHelp, so neither
// name can be derived from the other. Both panels measure 300 by 150.
const std::vector<ExpectedHelp> kMonthlyStatsHelp = {
    {"TemplateGB",
     "ChooseTempHelp",
     "ChooseTempHelpLabel",
     "Izbira meseca",
     "V spodnjih padajočih menijih izberite leto in mesec, za katerega želite imeti izpisano "
     "mesečno poročilo. Kliknite na gumb \"Pošlji poizvedbo\". Program se bo povezal na "
     "strežnik in vam vrnil statistiko izbranega meseca.",
     {104, 8, 300, 150}},
    {"PorociloGroupBox",
     "PorociloHelp",
     "RazredLabelHelp",
     "Mesečno poročilo",
     "Ko kliknete na gumb \"Pošlji poizvedbo\", se vam, ob aktivni povezavi v internet, v "
     "spodnjem oknu prikaže mesečno poročilo, ki ga generira naš strežnik na podlagi vseh "
     "sporočil, ki ste jih poslali.",
     {262, 77, 300, 150}},
};

using MonthlyStatsHelpTest = WindowHelpFixture<TMonthlyStatsForm>;

// Its areas are laid out by the window: the marks and panels follow where they end up.
TEST_F(MonthlyStatsHelpTest, EveryAreaExplainsItself)
{
    ExpectHelpOf(form, kMonthlyStatsHelp);
}

} // namespace
