/*
 * Translates between the ticks of the single boxes and the state of the common box.
 */
#include "compose/SelectAll.h"

Qt::CheckState SelectAllStateFor(int tickedCount, int boxCount)
{
    // Tested first, so 0 of 0 boxes gives unticked, not ticked.
    if (tickedCount == 0) return Qt::Unchecked;
    if (tickedCount == boxCount) return Qt::Checked;
    return Qt::PartiallyChecked;
}

std::optional<bool> TickForSelectAll(Qt::CheckState selectAllState)
{
    if (selectAllState == Qt::PartiallyChecked) return std::nullopt;
    return selectAllState == Qt::Checked;
}
