#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

#include <memory>

namespace engine {

// Chooses the backend that sources start on. The newest living AudioSystem is current; without
// one, sources play on a process-wide silent backend.
class AudioSystem {
public:
    explicit AudioSystem(std::shared_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static std::shared_ptr<AudioBackend> CurrentBackend();
    AudioBackend& Backend() const { return *backend_; }

private:
    std::shared_ptr<AudioBackend> backend_;
    AudioSystem* previous_;
};

// Plays one clip at a time. Play time advances on the frame clock (times pitch) whatever the
// backend, so a silent backend keeps the same timing; a clip that does not loop stops at its end.
// Volume, mute and the output group's volume are sent to the backend late in each frame they
// changed, after the frame's tweens ran.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    // The group the sound goes through; the mixer must outlive the source.
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    // Starts the clip from the beginning (again, when it plays already).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing and not paused.
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    float Time() const { return time_; }
    void SetTime(float seconds);
    // The linear gain sent to the backend: volume x output group gain (0 when muted).
    float Gain() const;

    void Advance(float deltaSeconds);
    // Sends the gain when it changed.
    void ApplyGain();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::shared_ptr<AudioBackend> backend_;
    VoiceId voice_ = 0;
    float time_ = 0;
    float sentGain_ = -1;
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace engine
