// The game heard through a recording backend: a button press clicks, a merge chimes, and the
// sound setting mutes the effects through the scene's sound manager.
#include "PlayedGameFixture.h"

#include "board/Item.h"
#include "board/ItemConfig.h"
#include "hud/ScreenHUD.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/SoundEffectLibrary.h"
#include "screenkit/SoundManager.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace gametest;

class GameSoundIntegrationTest : public PlayedGameFixture {
protected:
    // Matches action and clip on the same record, so a stop of that clip or a start of another
    // does not count. One match is enough, wherever it stands among the records kept since the
    // last ClearRecords.
    bool Started(const std::string& clip) const
    {
        const auto& records = backend->Records();
        return std::any_of(records.begin(), records.end(),
            [&](const auto& record) { return record.action == "start" && record.clip == clip; });
    }

    // Must stay declared before audio: members are initialised in declaration order, and audio is
    // built from this pointer. The test keeps its own reference so it can read the records back.
    std::shared_ptr<engine::SilentAudioBackend> backend = std::make_shared<engine::SilentAudioBackend>();
    engine::AudioSystem audio { backend };
};

TEST_F(GameSoundIntegrationTest, PlayClicksAMergeChimesAndTheSoundSettingMutesTheEffects)
{
    auto& game = LoadGame();
    ASSERT_NE(SoundEffectLibrary::Installed(), nullptr) << "the built-in sounds did not load";
    ASSERT_TRUE(ReachLobby());
    RunFrames(30);
    Click("PlayButton");
    EXPECT_TRUE(Started("button_click"));
    ASSERT_TRUE(RunReal([&] { return Top<ScreenHUD>() != nullptr; }));
    RunFrames(30);

    const auto merge = FindMerge(game);
    ASSERT_TRUE(merge) << "the starting grid has no pair to merge";
    // Drops the click and the other starts recorded so far, so a chime found below can only have
    // started after this point.
    backend->ClearRecords();
    Drag(merge->first, merge->second);
    ASSERT_TRUE(game.Board().GetBoard().Item(merge->second));
    EXPECT_TRUE(Started("spawn_from_merge_1"));

    auto* manager = engine::GameObject::Find("SoundManager")->GetComponent<SoundManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->SoundEnabled());
    // The setting is written through the game but read back through the scene's manager, which
    // shows that the two are connected.
    game.GetSettings().SetSoundEnabled(false);
    EXPECT_FALSE(manager->SoundEnabled());
    float db = 0;
    ASSERT_TRUE(manager->audioMixer->GetFloat("SoundEffectsVolume", db));
    EXPECT_EQ(db, SoundManager::MutedDb);
}

} // namespace
