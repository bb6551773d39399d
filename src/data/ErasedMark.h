#pragma once

// What an erased person's logged number and text become: the line keeps its ID,
// state and date, so counts and the gateway's IDs still hold, but it is never sent
// again nor asked about.
inline constexpr const char* kErasedMark = "izbrisano";
