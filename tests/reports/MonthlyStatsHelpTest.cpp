#include "HelpChecks.h"

#include "windows/reports/MonStatMgmnt.h"
#include "help/HelpEntries.h"

namespace {

using MonthlyStatsHelpTest = WindowHelpFixture<TMonthlyStatsForm>;

// Its areas are laid out by the window: the marks and panels follow where they end up.
TEST_F(MonthlyStatsHelpTest, EveryAreaExplainsItself)
{
    ExpectHelpOf(form, MonthlyStatsWindowHelp());
    const QWidget* period = form.findChild<QWidget*>("TemplateGB");
    const QPoint corner = period->mapTo(&form, QPoint(period->width(), 0));
    EXPECT_EQ(HelpPanelOpensAt(form, "ChooseTempHelpLabel"), QPoint(corner.x() - 300 - 15, corner.y()));
}

} // namespace
