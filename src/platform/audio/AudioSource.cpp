/*
 * Plays clips through the current backend while each source counts its own play time. Play starts
 * a voice with the gain and pitch of that moment, Update moves the time on, and LateUpdate sends
 * the gain again if it changed. A source holds on to the backend it started on, so later calls
 * reach the one that issued its voice.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
AudioSystem* currentSystem = nullptr;
} // namespace

AudioSystem::AudioSystem(std::shared_ptr<AudioBackend> backend)
    : backend_(std::move(backend))
    , previous_(currentSystem)
{
    if (!backend_)
        backend_ = std::make_shared<SilentAudioBackend>();
    currentSystem = this;
}

AudioSystem::~AudioSystem()
{
    // Systems form a stack through previous_, which relies on the newest being destroyed first.
    currentSystem = previous_;
}

std::shared_ptr<AudioBackend> AudioSystem::CurrentBackend()
{
    if (currentSystem)
        return currentSystem->backend_;
    static const auto silent = std::make_shared<SilentAudioBackend>();
    return silent;
}

float AudioSource::Gain() const
{
    if (mute)
        return 0;
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
    // Only the source's own volume is clamped; a group above 0 dB can lift the result over 1.
    return std::clamp(volume, 0.0f, 1.0f) * group;
}

void AudioSource::Play()
{
    if (!clip) {
        Log::Warning("Audio source on \"" + Name() + "\" has no clip to play");
        return;
    }
    // The old voice must be stopped before backend_ is replaced, as its id belongs to the backend
    // that started it.
    if (playing_)
        backend_->Stop(voice_);
    backend_ = AudioSystem::CurrentBackend();
    sentGain_ = Gain();
    voice_ = backend_->Start(clip, loop, sentGain_, pitch);
    time_ = 0;
    playing_ = true;
    paused_ = false;
}

void AudioSource::Pause()
{
    if (playing_ && !paused_) {
        paused_ = true;
        backend_->Pause(voice_);
    }
}

void AudioSource::UnPause()
{
    if (playing_ && paused_) {
        paused_ = false;
        backend_->Resume(voice_);
    }
}

void AudioSource::Stop()
{
    if (playing_)
        backend_->Stop(voice_);
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::SetTime(float seconds)
{
    const float length = clip ? clip->Length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

void AudioSource::Advance(float deltaSeconds)
{
    if (!playing_ || paused_)
        return;
    // A negative pitch counts as zero, so the time stands still instead of running backwards.
    time_ += deltaSeconds * std::max(0.0f, pitch);
    const float length = clip->Length();
    if (time_ >= length) {
        if (loop && length > 0) {
            // The overshoot is kept: 2.5 s in a 2 s clip continues at 0.5 s. A zero length takes
            // the other branch, since fmod by zero gives NaN.
            time_ = std::fmod(time_, length);
        } else {
            Stop();
        }
    }
}

void AudioSource::ApplyGain()
{
    if (!playing_)
        return;
    const float gain = Gain();
    if (gain != sentGain_) {
        sentGain_ = gain;
        backend_->SetGain(voice_, gain);
    }
}

void AudioSource::OnEnable()
{
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::Update()
{
    if (const FrameLoop* loop = FrameLoop::TryCurrent())
        Advance(loop->GetClock().DeltaTime());
}

void AudioSource::LateUpdate()
{
    ApplyGain();
}

} // namespace engine
