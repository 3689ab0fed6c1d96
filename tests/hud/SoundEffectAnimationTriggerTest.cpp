/*
 * Checks that one event name plays the sound players listed under it. The trigger holds pairs of a
 * name and a player, and Play reaches every pair whose name matches. The tests read each player's
 * own index to see whether it was reached.
 */
#include "hud/SoundEffectAnimationTrigger.h"

#include "../platform/ui/UiFixture.h"
#include "platform/scene/GameObject.h"
#include "screenkit/SoundEffectPlayer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumvale {
namespace {

class SoundEffectAnimationTriggerTest : public engine::testing::UiFixture { };

// Each player counts its plays through its sequence position: -1 until it first plays.
TEST_F(SoundEffectAnimationTriggerTest, AnEventPlaysEveryEntryOfItsNameIgnoringCaseAndNoOther)
{
    testsupport::LogCapture log;
    auto& object = engine::GameObject::Create("Chest");
    auto makePlayer = [&object] {
        auto& player = object.AddComponent<SoundEffectPlayer>();
        player.playOrder = SoundEffectPlayer::Order::Sequential;
        // Two effects let the index move on to 1, so an index of 0 means exactly one play; with a
        // single effect a second play would not show.
        player.soundEffects = { std::make_shared<SoundEffect>(), std::make_shared<SoundEffect>() };
        return &player;
    };
    SoundEffectPlayer* open = makePlayer();
    SoundEffectPlayer* sparkle = makePlayer();
    SoundEffectPlayer* close = makePlayer();
    auto& trigger = object.AddComponent<SoundEffectAnimationTrigger>();
    // Two players share a name in different letter case, and the last entry has no player, so
    // Play("OPEN") also has to get past a null pointer.
    trigger.soundEffectEvents = { { "Open", open }, { "open", sparkle }, { "close", close }, { "open", nullptr } };

    trigger.Play("OPEN");
    EXPECT_EQ(open->CurrentIndex(), 0);
    EXPECT_EQ(sparkle->CurrentIndex(), 0);
    EXPECT_EQ(close->CurrentIndex(), -1);

    // The whole name must match: "opening" begins with "open" but plays nothing.
    trigger.Play("opening");
    trigger.Play("");
    EXPECT_EQ(open->CurrentIndex(), 0);
    EXPECT_EQ(close->CurrentIndex(), -1);

    trigger.Play("close");
    EXPECT_EQ(close->CurrentIndex(), 0);
    EXPECT_EQ(open->CurrentIndex(), 0);
}

} // namespace
} // namespace lumvale
