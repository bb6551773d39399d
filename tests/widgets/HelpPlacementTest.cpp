#include "help/HelpPlacement.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    HelpPlacement placement;
    QRect groupBox;
    QSize panel;
    int margin;
    int windowOuterWidth;
    QPoint expected;
};

void PrintTo(const PlacementCase& test, std::ostream* out)
{
    *out << test.name;
}

const PlacementCase kPlacements[] = {
    // Main window "Pošiljanje": 536 + 105 - 300 - 16.
    {"Posiljanje", HelpPlacement::InsideRight, {536, 408, 105, 95}, {300, 115}, 16, 780, {325, 408}},
    // Main window "Izberite razred": 8 + 273.
    {"IzberiteRazred", HelpPlacement::Beside, {8, 56, 273, 50}, {300, 115}, 16, 780, {281, 56}},
    // Template window "Podrobnosti izbranega sporočila": 248 + 313 - 300 - 15.
    {"PodrobnostiSporocila", HelpPlacement::InsideRight, {248, 8, 313, 360}, {300, 150}, 15, 585, {246, 8}},
    // School window: half the outer width less half the panel, under the 17-pixel label.
    {"SchoolCentred", HelpPlacement::CentredBelow, {8, 8, 380, 200}, {300, 115}, 0, 460, {80, 25}},
    // Each half is truncated on its own: 461 / 2 - 301 / 2 = 230 - 150.
    {"OddWidthsTruncatedApart", HelpPlacement::CentredBelow, {8, 40, 380, 200}, {301, 115}, 0, 461, {80, 57}},
    // A window narrower than the panel puts it past the left edge, as the arithmetic says.
    {"NarrowWindow", HelpPlacement::CentredBelow, {0, 0, 100, 50}, {300, 115}, 0, 200, {-50, 17}},
};

class HelpPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(HelpPlacementTest, PanelOpensAtItsPlace)
{
    const PlacementCase& test = GetParam();
    EXPECT_EQ(HelpPanelPosition(test.placement, test.groupBox, test.panel, test.margin, test.windowOuterWidth),
              test.expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpPlacementTest, ::testing::ValuesIn(kPlacements),
                         CaseName());

} // namespace
