/*
 * Advances the blinking of one target per timer tick; StartGuideStage arms it and the last tick
 * returns it to idle through Reset.
 */
#include "help/StepGuide.h"

namespace {

constexpr int kLastTick = 6;

} // namespace

void StepGuide::StartGuideStage(int stage)
{
    if (stage < 1 || stage > kStages) return;
    m_stage = stage;
    m_tick = 1;
}

void StepGuide::Reset()
{
    m_stage = 0;
    m_tick = 0;
}

bool StepGuide::BlinkTimerTimer()
{
    if (m_stage == 0) return false;
    const std::size_t target = std::size_t(m_stage - 1);
    if (m_tick >= 1 && m_tick < kLastTick) {
        ++m_tick;
        // Ticks 2, 4 and 6 highlight, 3 and 5 do not; an even kLastTick therefore leaves the
        // target highlighted.
        m_looks[target] = m_tick % 2 == 0 ? GuideLook::Highlighted : GuideLook::Normal;
    }
    if (m_tick == kLastTick) {
        for (std::size_t other = 0; other < m_looks.size(); ++other)
            if (other != target) m_looks[other] = GuideLook::Normal;
        Reset();
    }
    return true;
}
