#pragma once

#include "help/HelpPlacement.h"

#include <vector>

// The help of one group box: its mark, the label over the mark that the pointer
// enters, and what the panel then shows and where.
struct HelpEntry {
    const char* groupBox;  // the group box's control name
    const char* helpMark;  // the 16 by 16 mark at its top right corner
    const char* helpLabel; // the transparent label over the mark; nullptr: a mark without help
    const char* title;
    const char* text;
    HelpPlacement placement;
};

// The help of one window: its panel's height (the width is always 300), the width
// of its margin control, and one entry per group box with help.
struct WindowHelp {
    int panelHeight;
    int margin;
    std::vector<HelpEntry> entries;
};

const WindowHelp& MainWindowHelp();
const WindowHelp& StudentWindowHelp();
const WindowHelp& ClassWindowHelp();
const WindowHelp& SchoolWindowHelp();
const WindowHelp& TemplateWindowHelp();
const WindowHelp& MonthlyStatsWindowHelp();
const WindowHelp& PromotionWindowHelp();
