// The game killed at every step of a save: a restart finds each record as its newest or its
// previous value, never lost, and a cloud key whose file changed still waits for its upload. (Two
// kills in a row are SaveKillPairsSlowTest's.)
#include "SaveKillFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace savekill;

class SaveKillTest : public SaveKillFixture { };

TEST_P(SaveKillTest, AKillAtAnyStepLeavesTheNewestOrThePreviousValue)
{
    const auto path = std::get<0>(GetParam());
    Ended ended = Ended::Killed;
    for (long step = 1; ended == Ended::Killed; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        const auto trial = Trial();
        ended = SaveAt(trial->Path(), path, 2, step);
        ASSERT_NE(ended, Ended::Failed);
        const auto found = Restart(trial->Path());
        ASSERT_TRUE(found);
        Check(*found, path, [&](bool) { return ended == Ended::Completed ? std::vector { 2 } : std::vector { 1, 2 }; });
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(PathsAndStarts, SaveKillTest,
    testing::Combine(testing::ValuesIn(AllPaths), testing::Values(Start::Saved, Start::TornCopy)), CaseName<>);

} // namespace
