/*
 * Drives a StepGuide by calling BlinkTimerTimer() by hand, so the blinking is checked tick by tick
 * without a clock. StartGuideStage() sets the stage and tick 1; five ticks then bring it to its
 * end, where stage and tick are 0 again and its target alone is green. Looks() packs the four
 * targets into one string for comparing. Each test makes its own guides, so no state passes
 * between tests.
 */
#include "help/StepGuide.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// In the order of the stages: stage n has its target at index n - 1, and the letters of Looks()
// follow the same order.
constexpr GuideTarget kTargets[] = {GuideTarget::UcenciHelp, GuideTarget::FillTheListBox, GuideTarget::SporociloHelp,
                                    GuideTarget::Poslji};

// The looks of the four targets as letters: B blue, G green.
std::string Looks(const StepGuide& guide)
{
    std::string looks;
    for (GuideTarget target : kTargets) looks += guide.LookOf(target) == GuideLook::Highlighted ? 'G' : 'B';
    return looks;
}

void Tick(StepGuide& guide, int ticks)
{
    for (int i = 0; i < ticks; ++i) guide.BlinkTimerTimer();
}

TEST(StepGuideTest, IdleGuideChangesNothing)
{
    StepGuide guide;
    EXPECT_FALSE(guide.BlinkTimerTimer());
    Tick(guide, 20);
    EXPECT_EQ(guide.GuideStage(), 0);
    EXPECT_EQ(guide.GuideTick(), 0);
    EXPECT_EQ(Looks(guide), "BBBB");
}

TEST(StepGuideTest, EachStageBlinksGreenBlueGreenBlueGreenAndResetsTheOthers)
{
    for (int stage = 1; stage <= StepGuide::kStages; ++stage) {
        SCOPED_TRACE(stage);
        StepGuide guide;
        // Every other target green before, as a finished stage would leave it.
        for (int other = 1; other <= StepGuide::kStages; ++other) {
            if (other == stage) continue;
            guide.StartGuideStage(other);
            // One tick is enough to turn a target green, as the first "G" in the sequence below
            // shows.
            Tick(guide, 1);
        }
        guide.StartGuideStage(stage);
        EXPECT_EQ(guide.GuideStage(), stage);
        EXPECT_EQ(guide.GuideTick(), 1);
        std::string seen;
        for (int tick = 0; tick < 5; ++tick) {
            guide.BlinkTimerTimer();
            seen += guide.LookOf(kTargets[stage - 1]) == GuideLook::Highlighted ? 'G' : 'B';
        }
        EXPECT_EQ(seen, "GBGBG");
        std::string expected = "BBBB";
        // Stage 3, for example, changes index 2 and expects "BBGB".
        expected[size_t(stage - 1)] = 'G';
        EXPECT_EQ(Looks(guide), expected);
        EXPECT_EQ(guide.GuideStage(), 0);
        EXPECT_EQ(guide.GuideTick(), 0);
        // Over: further ticks change nothing.
        EXPECT_FALSE(guide.BlinkTimerTimer());
        EXPECT_EQ(Looks(guide), expected);
    }
}

// A class chosen, then a student ticked before the class stage has ended.
TEST(StepGuideTest, StageStartedDuringAnotherTakesOver)
{
    // By the sequence "GBGBG" the first target is green after 1 tick and blue after 2 or 4. All
    // three are short of the fifth tick, so stage 1 is still running.
    for (int ticksBefore : {1, 2, 4}) {
        SCOPED_TRACE(ticksBefore);
        StepGuide guide;
        guide.StartGuideStage(1);
        Tick(guide, ticksBefore);
        guide.StartGuideStage(2);
        EXPECT_EQ(guide.GuideStage(), 2);
        EXPECT_EQ(guide.GuideTick(), 1);
        Tick(guide, 5);
        EXPECT_EQ(Looks(guide), "BGBB");
        EXPECT_EQ(guide.GuideStage(), 0);
    }
}

TEST(StepGuideTest, AfterTheFourStepsOnlyPosljiIsGreen)
{
    StepGuide guide;
    for (int stage = 1; stage <= StepGuide::kStages; ++stage) {
        guide.StartGuideStage(stage);
        Tick(guide, 5);
    }
    EXPECT_EQ(Looks(guide), "BBBG");
}

TEST(StepGuideTest, ResetStopsAStageAndStagesOutOfRangeAreIgnored)
{
    StepGuide guide;
    guide.StartGuideStage(3);
    Tick(guide, 1);
    guide.Reset();
    EXPECT_EQ(guide.GuideStage(), 0);
    EXPECT_EQ(guide.GuideTick(), 0);
    Tick(guide, 5);
    // The one tick before Reset() had turned the third target green. Reset() ends the stage but
    // leaves that look, and the five ticks after it find no stage to go on with.
    EXPECT_EQ(Looks(guide), "BBGB");
    for (int stage : {0, 5, -1}) {
        guide.StartGuideStage(stage);
        EXPECT_EQ(guide.GuideStage(), 0);
    }
}

} // namespace
