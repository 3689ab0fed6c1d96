#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include "support/LoopFixture.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

namespace engine {
namespace {

class SdlAudioIntegrationTest : public testsupport::LoopFixture {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    SceneManager scenes { loop };
};

TEST_F(SdlAudioIntegrationTest, PlaysGeneratedSoundsThroughTheMixerDevice)
{
    auto backend = std::make_shared<SdlAudioBackend>();
    ASSERT_TRUE(backend->IsOpen());
    AudioSystem audio(backend);
    SoundBank bank;
    auto& source = GameObject::Create("Click").AddComponent<AudioSource>();
    source.clip = bank.Get("button_click");
    ASSERT_TRUE(source.clip);
    source.volume = 0.5f;
    source.Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    RunFrames(1, 0.01);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(10, 0.01); // longer than the 60 ms click
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);

    source.clip = bank.Get("music_loop");
    source.loop = true;
    source.Play();
    source.Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    source.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

} // namespace
} // namespace engine
