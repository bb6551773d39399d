#pragma once

#include <array>
#include <cstddef>

// The main window's controls that the step guide points at, one per stage.
enum class GuideTarget {
    UcenciHelp,     // stage 1: the help mark of the student choice
    FillTheListBox, // stage 2: the glyph of "Dodaj v seznam"
    SporociloHelp,  // stage 3: the help mark of the message area
    Poslji,         // stage 4: the glyph of "Pošlji!"
};

// Blue, as the window shows them, or green while pointed at.
enum class GuideLook { Normal, Highlighted };

// The step guide: after each step of preparing a message the control for the next
// one switches between green and blue five times, one switch per tick, and stays
// green. A stage started during another takes over; when a stage ends, every
// other target goes back to blue.
class StepGuide {
public:
    static constexpr int kStages = 4;

    int GuideStage() const { return m_stage; }
    int GuideTick() const { return m_tick; }
    GuideLook LookOf(GuideTarget target) const { return m_looks[std::size_t(target)]; }

    // stage 1 to 4; anything else is ignored.
    void StartGuideStage(int stage);
    // Idle, as at start-up; the looks stay as they are.
    void Reset();
    // One tick of the timer; true when a look changed.
    bool BlinkTimerTimer();

private:
    int m_stage = 0;
    int m_tick = 0;
    std::array<GuideLook, kStages> m_looks{};
};
