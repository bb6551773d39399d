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
    QSize window;
    QRect helpLabel;
    QPoint expected;
};

using CaseTable::PrintTo;

const PlacementCase kPlacements[] = {
    // Main window "Pošiljanje": 536 + 105 - 300 - 16.
    {"Posiljanje",
     HelpPlacement::InsideRight,
     {536, 408, 105, 95},
     {300, 115},
     16,
     {780, 544},
     {626, 408, 15, 17},
     {325, 408}},
    // Main window "Izberite razred": 8 + 273.
    {"IzberiteRazred",
     HelpPlacement::Beside,
     {8, 56, 273, 50},
     {300, 115},
     16,
     {780, 544},
     {266, 56, 15, 17},
     {281, 56}},
    // Template window "Podrobnosti izbranega sporočila": 248 + 313 - 300 - 15.
    {"PodrobnostiSporocila",
     HelpPlacement::InsideRight,
     {248, 8, 313, 360},
     {300, 150},
     15,
     {585, 445},
     {546, 8, 15, 17},
     {246, 8}},
    // School window: half its width less half the panel, under the 17-pixel label.
    {"SchoolCentred",
     HelpPlacement::CentredBelow,
     {8, 8, 380, 200},
     {300, 115},
     0,
     {460, 245},
     {373, 8, 15, 17},
     {80, 25}},
    // Each half is truncated on its own: 461 / 2 - 301 / 2 = 230 - 150.
    {"OddWidthsTruncatedApart",
     HelpPlacement::CentredBelow,
     {8, 40, 380, 200},
     {301, 115},
     0,
     {461, 245},
     {373, 40, 15, 17},
     {80, 57}},
    // Main window "Upravljanje s tipom sporočila in besedilom": 8 + 273 - 300 - 16 = -35,
    // past the left edge: the panel starts at the edge instead, where it would cover
    // the help label; so it opens just below the label (298 + 17).
    {"PastTheLeftEdge",
     HelpPlacement::InsideRight,
     {8, 298, 273, 205},
     {300, 115},
     16,
     {780, 544},
     {266, 298, 15, 17},
     {0, 315}},
    // Beside a group box at the right: the panel ends at the right edge (585 - 300),
    // and below the help label (20 + 17).
    {"PastTheRightEdge",
     HelpPlacement::Beside,
     {400, 20, 180, 100},
     {300, 115},
     16,
     {585, 515},
     {565, 20, 15, 17},
     {285, 37}},
    // No room below the label at the bottom of a low window: the panel opens above it.
    {"NoRoomBelowTheLabel",
     HelpPlacement::Beside,
     {400, 200, 180, 40},
     {300, 115},
     16,
     {585, 330},
     {565, 200, 15, 17},
     {285, 85}},
    // Near the bottom: the panel ends at the bottom edge (330 - 150).
    {"PastTheBottomEdge",
     HelpPlacement::InsideRight,
     {8, 250, 560, 70},
     {300, 150},
     15,
     {585, 330},
     {553, 250, 15, 17},
     {253, 180}},
    // A window narrower than the panel: it starts at the left edge.
    {"NarrowWindow", HelpPlacement::CentredBelow, {0, 0, 100, 50}, {300, 115}, 0, {200, 300}, {85, 0, 15, 17}, {0, 17}},
};

class HelpPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(HelpPlacementTest, PanelOpensAtItsPlace)
{
    const PlacementCase& test = GetParam();
    EXPECT_EQ(HelpPanelPosition(test.placement, test.groupBox, test.panel, test.margin, test.window, test.helpLabel),
              test.expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpPlacementTest, ::testing::ValuesIn(kPlacements), CaseName());

} // namespace
