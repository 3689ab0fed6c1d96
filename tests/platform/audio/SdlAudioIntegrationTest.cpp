/*
 * Plays sounds through SDL_mixer on SDL's dummy driver and inspects the mixer's own channels and
 * chunks. The first test follows a generated click to its natural end and stops a paused loop. The
 * second compares chunk pointers to tell a cached resampled copy from a new one, and compares
 * sample bytes to check the resampling. SDL_mixer's state is global, so the counts cover whatever
 * sounds in the whole process.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include "support/LoopFixture.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace engine {
namespace {

class SdlAudioIntegrationTest : public testsupport::LoopFixture {
protected:
    // Runs once before the suite's first test, so the variable is set before a backend opens the
    // device. The last argument overwrites a value already in the environment.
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
    // Channel -1 asks about all channels and returns how many are playing.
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
    // Mix_Playing also counts paused channels, so zero shows that Stop halted the channel and did
    // not leave it paused.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// The chunk sounding on the only busy channel.
Mix_Chunk* SoundingChunk()
{
    // A second busy channel turns the result back to null. Replaying a source therefore also
    // checks that its previous sound has ended.
    Mix_Chunk* found = nullptr;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel))
            found = found ? nullptr : Mix_GetChunk(channel);
    return found;
}

TEST_F(SdlAudioIntegrationTest, PitchPlaysAResampledCopyThatIsKeptForTheNextEffect)
{
    auto backend = std::make_shared<SdlAudioBackend>();
    ASSERT_TRUE(backend->IsOpen());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Returns 0 when no device is open; the rate actually granted is needed to build the clip
    // below.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    // a stereo sine at the device rate, so the device keeps its frames as they are
    std::vector<std::int16_t> samples;
    // A tenth of a second, with the same value written for left and right.
    for (int i = 0; i < frequency / 10; ++i)
        samples.insert(samples.end(), 2,
            static_cast<std::int16_t>(std::lround(20000 * std::sin(2 * std::numbers::pi * i / 100.0))));
    const auto clip = AudioClip::FromWav("sine", AudioClip::EncodeWav(samples, frequency, 2));
    ASSERT_TRUE(clip);

    AudioSystem audio(backend);
    auto& source = GameObject::Create("Effect").AddComponent<AudioSource>();
    source.clip = clip;
    source.Play();
    Mix_Chunk* const plain = SoundingChunk();
    ASSERT_TRUE(plain);

    source.pitch = 2;
    source.Play();
    Mix_Chunk* const doubled = SoundingChunk();
    ASSERT_TRUE(doubled);
    // alen counts bytes; at an unchanged sample format, half the bytes means half the frames.
    ASSERT_EQ(doubled->alen, plain->alen / 2);
    const auto* plainSamples = reinterpret_cast<const std::int16_t*>(plain->abuf);
    const auto* doubledSamples = reinterpret_cast<const std::int16_t*>(doubled->abuf);
    const auto frameWidth = static_cast<std::size_t>(channels);
    // Bytes / 2 / channels gives frames. Only the first channel is compared: frame 10 of the
    // doubled copy must equal frame 20 of the plain one.
    for (std::size_t frame = 0; frame < doubled->alen / sizeof(std::int16_t) / frameWidth; ++frame)
        ASSERT_EQ(doubledSamples[frame * frameWidth], plainSamples[2 * frame * frameWidth]) << frame;
    RunFrames(6, 0.01); // past half of the 100 ms clip
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);

    source.Play();
    // An equal pointer means that the earlier copy was reused, not rendered again.
    EXPECT_EQ(SoundingChunk(), doubled);
    source.pitch = 2.001f; // the same step of pitch
    source.Play();
    EXPECT_EQ(SoundingChunk(), doubled);
    source.pitch = 1;
    source.Play();
    EXPECT_EQ(SoundingChunk(), plain);
    source.pitch = 0;
    source.Play();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // more pitches than the cache keeps: a copy that drops out while it sounds plays on
    source.pitch = 1.5f;
    source.loop = true;
    source.Play();
    auto& other = GameObject::Create("Other").AddComponent<AudioSource>();
    other.clip = clip;
    other.loop = true;
    // The pitches run from 0.60 to 1.39 and never ask for 1.5 again, so the looping copy at 1.5 is
    // not renewed by use. Each Play replaces the other source's sound, which leaves two busy
    // channels.
    for (int step = 0; step < 80; ++step) {
        other.pitch = 0.6f + 0.01f * static_cast<float>(step);
        other.Play();
    }
    EXPECT_EQ(Mix_Playing(-1), 2);
}

} // namespace
} // namespace engine
