#pragma once

#include <Qt>
#include <optional>

// "Izberi vse" follows the student boxes: unticked when none is ticked, ticked when
// all are, grayed in between.
Qt::CheckState SelectAllStateFor(int tickedCount, int boxCount);

// What a click on "Izberi vse" does to every student box: tick them (true), untick
// them (false), or nothing while it is grayed.
std::optional<bool> TickForSelectAll(Qt::CheckState selectAllState);
