/*
 * Drives audio sources against a SilentAudioBackend and reads its voices and records to see what
 * would have sounded. The fixture puts a scene manager, a tween manager and an audio system on one
 * loop, so playback, fades and mixer changes are checked after RunFrames has moved the clock by
 * known steps. Gains are read from the backend's voice and not from the source, which shows that a
 * change really travelled through the audio system. The last test needs no loop: it encodes and
 * decodes WAV bytes directly.
 */
#include "platform/audio/AudioSource.h"
#include "platform/anim/TweenManager.h"
#include "platform/audio/AudioFade.h"
#include "platform/audio/AudioMixer.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include "support/LogCapture.h"
#include "support/LoopFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// At 1000 mono frames a second the sample count is seconds * 1000, so 0.5 gives 500 samples and a
// clip of exactly half a second.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds)
{
    const auto rate = 1000;
    return AudioClip::FromWav(
        name, AudioClip::EncodeWav(std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 100), rate, 1));
}

class AudioSourceTest : public testsupport::LoopFixture {
protected:
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip)
    {
        auto& source = GameObject::Create("Source").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }
    // Null means either silence or more than one voice, so asserting on it checks for exactly one.
    // The pointer refers into the backend's collection; ask again after frames or a stop instead
    // of keeping it.
    const SilentAudioBackend::Voice* OnlyVoice() const
    {
        return backend->Voices().size() == 1 ? &backend->Voices().begin()->second : nullptr;
    }

    // Members are built in this order and destroyed in reverse: the backend must stand before the
    // audio system that takes it, and the audio system goes before the tweens and scenes.
    SceneManager scenes { loop };
    TweenManager tweens { loop };
    std::shared_ptr<SilentAudioBackend> backend = std::make_shared<SilentAudioBackend>();
    AudioSystem audio { backend };
};

TEST_F(AudioSourceTest, PlayTimeAdvancesOnTheClockAndAClipStopsAtItsEnd)
{
    auto& source = MakeSource(Tone("beep", 1));
    source.pitch = 2;
    source.Play();
    ASSERT_TRUE(OnlyVoice());
    EXPECT_EQ(OnlyVoice()->clip, "beep");
    // At pitch 2 the clip runs twice as fast as the clock: 2 * 0.125 * 2 = 0.5 seconds.
    RunFrames(2, 0.125);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    source.Pause();
    // These frames would carry the clip a full second further, past its end, if a paused source
    // still advanced.
    RunFrames(4, 0.125);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(OnlyVoice()->paused);
    source.UnPause();
    // One frame reaches 0.75 of the 1 second clip; the next reaches 1.0, and landing exactly on
    // the end already counts as finished.
    RunFrames(1, 0.125);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(1, 0.125);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(backend->Voices().empty());
    std::vector<std::string> actions;
    for (const auto& record : backend->Records())
        actions.push_back(record.action);
    EXPECT_EQ(actions, (std::vector<std::string> { "start", "pause", "resume", "stop" }));
}

TEST_F(AudioSourceTest, LoopingClipsWrapUntilStopped)
{
    auto& source = MakeSource(Tone("music", 0.5f));
    source.loop = true;
    source.Play();
    // 5 * 0.125 = 0.625 seconds on a 0.5 second clip wraps to 0.125.
    RunFrames(5, 0.125);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.125f);
    EXPECT_TRUE(OnlyVoice()->loop);
    source.Stop();
    EXPECT_TRUE(backend->Voices().empty());
    EXPECT_FLOAT_EQ(source.Time(), 0);
}

TEST_F(AudioSourceTest, FadesReachTheBackendFrameByFrame)
{
    auto& source = MakeSource(Tone("theme", 10));
    source.volume = 0;
    source.Play();
    TweenVolume(source, 1, 1);
    // A linear fade over one second gains 0.25 a frame; the fifth value shows that the volume
    // holds after the fade has ended.
    const float expected[] = { 0.25f, 0.5f, 0.75f, 1, 1 };
    for (float gain : expected) {
        RunFrames(1, 0.25);
        EXPECT_NEAR(OnlyVoice()->gain, gain, 1e-4f);
    }
    // Fade out, then stop: the sound ends silent.
    bool stopped = false;
    TweenVolume(source, 0, 0.5f).OnComplete([&] {
        source.Stop();
        stopped = true;
    });
    RunFrames(1, 0.25);
    EXPECT_NEAR(OnlyVoice()->gain, 0.5f, 1e-4f);
    RunFrames(2, 0.25);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(backend->Voices().empty());
}

TEST_F(AudioSourceTest, AFadeDiesWithItsSource)
{
    auto& source = MakeSource(Tone("theme", 10));
    source.Play();
    auto fade = TweenVolume(source, 0, 1);
    RunFrames(1, 0.25);
    Destroy(source.GetGameObject());
    // Only 0.75 seconds of the one second fade have passed by now, so an inactive fade must come
    // from the destroyed source and not from reaching its end.
    RunFrames(2, 0.25);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(backend->Voices().empty()); // disabling the source stopped its voice
}

TEST_F(AudioSourceTest, MixerGroupsAndExposedParametersSetTheGain)
{
    auto json = Resources().LoadJson("Audio/Mixer");
    ASSERT_TRUE(json);
    auto mixer = AudioMixer::FromJson(*json);
    ASSERT_TRUE(mixer);
    auto& source = MakeSource(Tone("click", 5));
    source.outputAudioMixerGroup = mixer->FindGroup("UI");
    source.volume = 0.5f;
    source.Play();
    EXPECT_FLOAT_EQ(OnlyVoice()->gain, 0.5f);
    // As a plain decibel conversion, -80 would leave 0.5 * 0.0001 = 0.00005; the test wants true
    // silence.
    ASSERT_TRUE(mixer->SetFloat("SoundEffectsVolume", -80));
    RunFrames(1, 0.1);
    EXPECT_FLOAT_EQ(OnlyVoice()->gain, 0);
    // -6.0206 dB is a factor of 0.5, which multiplies with the source's own volume: 0.5 * 0.5 =
    // 0.25.
    ASSERT_TRUE(mixer->SetFloat("SoundEffectsVolume", -6.0206f));
    RunFrames(1, 0.1);
    EXPECT_NEAR(OnlyVoice()->gain, 0.25f, 1e-4f);
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, 0);
    source.mute = true;
    RunFrames(1, 0.1);
    EXPECT_FLOAT_EQ(OnlyVoice()->gain, 0);

    testsupport::LogCapture logs;
    EXPECT_FALSE(mixer->SetFloat("Nope", 0));
    // A path of whole group names finds its group, while a fragment such as "ffects" finds none.
    EXPECT_EQ(mixer->FindMatchingGroups("Effects/UI").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("ffects").size(), 0u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 1u);
}

TEST(AudioClip, WavRoundTripAndBadFilesAreRefused)
{
    // 44100 interleaved samples make 22050 stereo frames, one second at 22050 Hz.
    const auto wav = AudioClip::EncodeWav(std::vector<std::int16_t>(44100, 0), 22050, 2);
    const auto clip = AudioClip::FromWav("stereo", wav);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 1);
    EXPECT_EQ(clip->Channels(), 2);
    testsupport::LogCapture logs;
    auto truncated = wav;
    // Leaves far fewer bytes than the header announces.
    truncated.resize(60);
    EXPECT_FALSE(AudioClip::FromWav("cut", truncated));
    EXPECT_FALSE(AudioClip::FromWav("junk", std::vector<std::uint8_t>(100, 7)));
    EXPECT_FALSE(AudioClip::Load("/nonexistent/sound.wav"));
    EXPECT_EQ(logs.Count(LogLevel::Error, ""), 3);
}

} // namespace
} // namespace engine
