/*
 * Drives the sound manager with a silent audio backend, so that effects run on loop time and no
 * device is needed. The fixture supplies the scene, tweens, mixer and a temporary data directory;
 * MakeManager starts the manager, Effect builds a sound and SourceOf tells whether it holds a
 * source. Tests play effects, advance frames by fixed times and read volumes, group events, mixer
 * levels and stored switches. Switches that a test wants read at start must be stored before
 * MakeManager. The last two tests cover the effect player's order and the built-in library.
 */
#include "support/LogCapture.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

#include "platform/anim/TweenManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/device/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "screenkit/SoundEffectLibrary.h"
#include "screenkit/SoundEffectPlayer.h"
#include "screenkit/SoundManager.h"
#include "services/storage/PreferencesEx.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumvale;
using ::testing::ElementsAre;

namespace {

// Builds a clip in memory from samples of the constant value 100, so no sound file is needed. The
// length sets the sample count: 5 s at 8000 per second gives 40000.
std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float seconds)
{
    const int rate = 8000;
    return engine::AudioClip::FromWav(name,
        engine::AudioClip::EncodeWav(
            std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 100), rate, 1));
}

class SoundManagerTest : public testsupport::LoopFixture {
protected:
    // Order matters here: scopedData takes its path from data, so data comes first. Members are
    // destroyed in reverse, which ends the directory override before the directory object goes.
    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    engine::SceneManager scenes { loop };
    engine::TweenManager tweens { loop };
    engine::AudioSystem audio { std::make_shared<engine::SilentAudioBackend>() };
    engine::AudioMixer mixer { "Main" };
    // A reference into the mixer, which must therefore be declared first and outlive every use of
    // the group.
    engine::AudioMixerGroup& effects = mixer.AddGroup("Effects");
    SoundManager* manager = nullptr;

    SoundManagerTest()
    {
        // These are the parameter names under which the tests read back the levels that the
        // manager sets.
        mixer.ExposeParameter("SoundEffectsVolume", effects);
        mixer.ExposeParameter("MusicVolume", mixer.AddGroup("Music"));
    }

    // Adds the component while its object is inactive, so that the mixer is in place before
    // activation starts the manager. Setting it afterwards would let the start run without a
    // mixer. The frame at the end lets start-up work finish before the test goes on.
    SoundManager& MakeManager(bool withMixer = true)
    {
        auto& object = engine::GameObject::Create("SoundManager");
        object.SetActive(false);
        manager = &object.AddComponent<SoundManager>();
        if (withMixer)
            manager->audioMixer = &mixer;
        object.SetActive(true);
        RunFrames(1);
        return *manager;
    }

    // The clip gets the effect's own name, which is what SourceOf searches by, so effects in one
    // test need distinct names. Group and priority matter to the tests that make effects collide.
    std::shared_ptr<SoundEffect> Effect(std::string name, float seconds, std::string group = {}, int priority = 0,
        SoundEffect::Behaviour behaviour = SoundEffect::Behaviour::Interrupt)
    {
        auto effect = std::make_shared<SoundEffect>();
        effect->Name = std::move(name);
        effect->Clip = Tone(effect->Name, seconds);
        effect->MixerGroup = &effects;
        effect->GroupId = std::move(group);
        effect->PriorityInGroup = priority;
        effect->BehaviourOnPriorityCollision = behaviour;
        return effect;
    }

    // Finds the pooled source that is playing or paused with the named clip. A source that has
    // finished may still hold its clip, so the name alone would not prove that the effect is live.
    // Returns null when there is none.
    engine::AudioSource* SourceOf(const std::string& clip) const
    {
        for (auto* source : manager->AudioSourcePool())
            if (source->clip && source->clip->Name() == clip && (source->IsPlaying() || source->IsPaused()))
                return source;
        return nullptr;
    }
};

TEST_F(SoundManagerTest, AFirstRunTurnsBothSwitchesOnAndWritesThem)
{
    MakeManager();
    EXPECT_TRUE(manager->SoundEnabled());
    EXPECT_TRUE(manager->MusicEnabled());
    auto& stored = orvani::PreferencesEx::Store();
    // The default of -1 tells a switch that was never written from one stored as 0.
    EXPECT_EQ(stored.GetInt(SoundManager::SoundEnabledPrefsKey, -1), 1);
    EXPECT_EQ(stored.GetInt(SoundManager::MusicEnabledPrefsKey, -1), 1);
}

TEST_F(SoundManagerTest, StoredSwitchesAreReadAndAnUnreadableOneCountsAsOn)
{
    testsupport::LogCapture log;
    // Text stored under a switch key cannot be read as a switch. The manager warns once, treats
    // sound as on and writes 1 over the bad value.
    orvani::PreferencesEx::Store().SetString(SoundManager::SoundEnabledPrefsKey, "loud");
    orvani::PreferencesEx::SetBool(SoundManager::MusicEnabledPrefsKey, false);
    MakeManager();
    EXPECT_TRUE(manager->SoundEnabled());
    EXPECT_FALSE(manager->MusicEnabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "OVS_SoundManager_SoundEnabled"), 1);
    EXPECT_EQ(orvani::PreferencesEx::Store().GetInt(SoundManager::SoundEnabledPrefsKey, -1), 1);
    float db = 0;
    // A stored "off" must reach the mixer during start-up, without any call to a setter.
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_EQ(db, SoundManager::MutedDb);
}

TEST_F(SoundManagerTest, SoundOffMutesTheEffectsThroughTheMixerOrPlaysNothingWithoutOne)
{
    MakeManager();
    manager->SetSoundEnabled(false);
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("SoundEffectsVolume", db));
    EXPECT_EQ(db, -80);
    EXPECT_EQ(orvani::PreferencesEx::Store().GetInt(SoundManager::SoundEnabledPrefsKey, -1), 0);
    // With a mixer the effect still takes a source while sound is off; the level of -80 dB
    // silences it.
    manager->PlaySoundEffect(Effect("click", 0.1f), {});
    EXPECT_NE(SourceOf("click"), nullptr);

    // Without a mixer there is no level to lower, so the manager must not start the effect at all.
    manager->audioMixer = nullptr;
    manager->PlaySoundEffect(Effect("tap", 0.1f), {});
    EXPECT_EQ(SourceOf("tap"), nullptr);
}

TEST_F(SoundManagerTest, AnInterruptFadesTheLowerEffectOutAndBackAndALowerOneIsSkipped)
{
    MakeManager();
    // Both effects share group "g". The second has priority 2 against 1, so it mutes the first
    // rather than ending it, and the first keeps its event and its source.
    manager->PlaySoundEffect(Effect("theme", 5, "g", 1), {});
    manager->PlaySoundEffect(Effect("fanfare", 1, "g", 2), {});
    auto* theme = SourceOf("theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(manager->GroupEvents("g")[0]->IsMuted);
    // Half the volume is gone after 0.075 s, which puts the whole fade at about 0.15 s. The next
    // 0.1 s brings the total to 0.175 s, past its end.
    RunFrames(1, 0.075);
    EXPECT_NEAR(theme->volume, 0.5f, 0.01f);
    RunFrames(1, 0.1);
    EXPECT_FLOAT_EQ(theme->volume, 0);

    // Priority 1 loses to the running fanfare at 2, so the chime gets neither a source nor an
    // event in the group.
    manager->PlaySoundEffect(Effect("chime", 1, "g", 1), {});
    EXPECT_EQ(SourceOf("chime"), nullptr);
    EXPECT_EQ(manager->GroupEvents("g").size(), 2u);

    // The fanfare lasts 1 s and the theme 5 s, so the theme still has sound left when it is
    // brought back. One more frame lifts the mute, and three frames of 0.05 s cover the fade in.
    ASSERT_TRUE(RunUntil([&] { return SourceOf("fanfare") == nullptr; }, 100, 0.05));
    RunFrames(1, 0.05);
    EXPECT_FALSE(manager->GroupEvents("g")[0]->IsMuted);
    RunFrames(3, 0.05);
    EXPECT_FLOAT_EQ(theme->volume, 1);
    EXPECT_EQ(manager->GroupEvents("g").size(), 1u);
}

TEST_F(SoundManagerTest, DoNotPlaySkipsAndOverlapPlaysAlongside)
{
    MakeManager();
    manager->PlaySoundEffect(Effect("first", 1, "g", 1), {});
    // The three effects have equal priority, so the newcomer's behaviour settles each collision:
    // one is dropped, the other joins without lowering the first.
    manager->PlaySoundEffect(Effect("skipped", 1, "g", 1, SoundEffect::Behaviour::DoNotPlay), {});
    manager->PlaySoundEffect(Effect("alongside", 1, "g", 1, SoundEffect::Behaviour::Overlap), {});
    EXPECT_EQ(SourceOf("skipped"), nullptr);
    ASSERT_NE(SourceOf("alongside"), nullptr);
    EXPECT_FLOAT_EQ(SourceOf("first")->volume, 1);
    EXPECT_EQ(manager->GroupEvents("g").size(), 2u);
}

TEST_F(SoundManagerTest, OnlyTrackedEffectsCanBeStopped)
{
    MakeManager();
    auto once = Effect("once", 2);
    auto loop = Effect("loop", 1);
    manager->PlaySoundEffect(once, {});
    manager->PlaySoundEffect(loop, { true, 0, 0.2f });
    // This effect was played with default options and is not tracked, so the stop call leaves it
    // running.
    manager->StopSoundEffect(*once);
    EXPECT_NE(SourceOf("once"), nullptr);
    manager->StopSoundEffect(*loop);
    ASSERT_NE(SourceOf("loop"), nullptr);
    // Stopping the loop does not cut it off: it still holds its source right after the call. Three
    // frames make 0.3 s, past the 0.2 given in its options, and the source is free.
    RunFrames(3, 0.1);
    EXPECT_EQ(SourceOf("loop"), nullptr);
    RunFrames(1);
    EXPECT_TRUE(manager->GroupEvents("loop").empty());
}

TEST_F(SoundManagerTest, APausedEffectKeepsItsSourceUntilItIsStopped)
{
    MakeManager();
    auto music = Effect("music", 1, "bgm", 1);
    manager->PlaySoundEffect(music, { true, 0, 0 });
    auto* source = SourceOf("music");
    ASSERT_NE(source, nullptr);
    manager->PauseSoundEffect(*music);
    RunFrames(3);
    EXPECT_EQ(manager->GroupEvents("bgm").size(), 1u);
    // The click has to take another source. Reusing the paused one would replace its clip, and the
    // music could not go on.
    manager->PlaySoundEffect(Effect("click", 0.1f), {});
    EXPECT_NE(SourceOf("click"), source);
    EXPECT_TRUE(source->IsPaused());
    EXPECT_EQ(source->clip->Name(), "music");

    manager->StopSoundEffect(*music);
    RunFrames(1);
    EXPECT_TRUE(manager->GroupEvents("bgm").empty());
}

TEST_F(SoundManagerTest, PlayersChooseTheirEffectsInOrder)
{
    testsupport::LogCapture log;
    MakeManager();
    // The static indices are shared by players across tests in the same process, so values left
    // over would shift the sequences below.
    SoundEffectPlayer::StaticIndices().clear();
    auto& object = engine::GameObject::Create("Counter");
    auto& first = object.AddComponent<SoundEffectPlayer>();
    auto& second = object.AddComponent<SoundEffectPlayer>();
    for (auto* player : { &first, &second }) {
        player->soundEffects = { Effect("a", 0.1f), Effect("b", 0.1f), Effect("c", 0.1f) };
        player->playOrder = SoundEffectPlayer::Order::Sequential;
    }
    std::vector<int> sequence;
    for (int i = 0; i < 4; ++i) {
        first.Play();
        sequence.push_back(first.CurrentIndex());
    }
    // Three effects and four plays: the index wraps from 2 back to 0.
    EXPECT_THAT(sequence, ElementsAre(0, 1, 2, 0));
    first.ResetIndex();
    first.Play();
    EXPECT_EQ(first.CurrentIndex(), 0);

    first.ResetIndex();
    // Players with the same static id step one shared index. Taking turns, they continue each
    // other's sequence instead of both starting at 0, and resetting through either one restarts it
    // for the other.
    first.staticId = second.staticId = "merge";
    sequence.clear();
    for (auto* player : { &first, &second, &first, &second }) {
        player->Play();
        sequence.push_back(player->CurrentIndex());
    }
    EXPECT_THAT(sequence, ElementsAre(0, 1, 2, 0));
    second.ResetIndex();
    first.Play();
    EXPECT_EQ(first.CurrentIndex(), 0);

    // An empty slot must be reported with its slot number and the object's name. Three plays leave
    // exactly one such error in the log.
    first.soundEffects.push_back(nullptr);
    first.staticId.clear();
    first.Play();
    first.Play();
    first.Play();
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "Invalid Sound Effect in slot 3 of Counter's Sound Effect Player."), 1);
}

TEST(SoundEffectLibraryTest, TheBuiltInEffectsAllLoad)
{
    testsupport::LogCapture log;
    engine::SoundBank bank;
    const auto library = SoundEffectLibrary::LoadBuiltIn(bank);
    ASSERT_TRUE(library);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The count is exact, so adding or removing a built-in effect means changing this number too.
    EXPECT_EQ(library->Count(), 19u);
    const auto order = library->Get("OrderComplete");
    ASSERT_TRUE(order);
    EXPECT_EQ(order->GroupId, "reward");
    // Compares pointers: the effect must be routed to a group of the library's own mixer, not to
    // one that merely has the same name.
    EXPECT_EQ(order->MixerGroup, library->Mixer().FindGroup("UI"));
}

} // namespace
