#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Handle.h"
#include "screenkit/SoundEffect.h"
#include "screenkit/SoundEffectPlayerData.h"
#include "services/core/SceneSingleton.h"
#include "shell/Settings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
} // namespace engine

namespace lumvale {

// Plays sound effects on a pool of audio sources: varies their pitch, fades them in and out, and
// lets the effects of one priority group interrupt, overlap or skip each other. Keeps the sound
// and music switches as mixer volumes and device preferences.
class SoundManager : public orvani::SceneSingleton<SoundManager>, public ISoundSwitch {
public:
    static constexpr const char* SoundEnabledPrefsKey = "OVS_SoundManager_SoundEnabled";
    static constexpr const char* MusicEnabledPrefsKey = "OVS_SoundManager_MusicEnabled";
    static constexpr float MutedDb = -80;

    // One play of an effect.
    struct AudioEvent {
        std::string GroupId;
        std::shared_ptr<const SoundEffect> Effect;
        engine::Handle<engine::AudioSource> Source;
        float FadeInDuration = 0;
        float FadeOutDuration = 0;
        bool IsMuted = false;
        engine::Tween fade;
    };

    // Designer settings. The mixer and the fallback group must outlive the manager.
    engine::AudioMixer* audioMixer = nullptr;
    std::string soundEffectsVolume = "SoundEffectsVolume";
    std::string musicVolume = "MusicVolume";
    engine::AudioMixerGroup* fallbackAudioGroup = nullptr;
    float muteOnInterruptDuration = 0.15f;

    void PlaySoundEffect(std::shared_ptr<const SoundEffect> effect, SoundEffectPlayerData data);
    void PauseSoundEffect(const SoundEffect& effect);
    void StopSoundEffect(const SoundEffect& effect);

    bool SoundEnabled() const { return soundEnabled_; }
    void SetSoundEnabled(bool enabled) override;
    bool MusicEnabled() const { return musicEnabled_; }
    void SetMusicEnabled(bool enabled);

    // The playing events of a group, oldest first; empty when the group is not tracked.
    const std::vector<std::shared_ptr<AudioEvent>>& GroupEvents(const std::string& groupId) const;
    const std::vector<engine::AudioSource*>& AudioSourcePool() const { return audioSourcePool_; }
    std::shared_ptr<AudioEvent> GetHighestPriorityAudioEvent(const std::string& groupId) const;

protected:
    void Awake() override;
    void Start() override;

private:
    static bool ReadSwitch(const std::string& key);
    void StoreSwitch(const std::string& key, bool value);
    void ApplyVolumes();
    engine::AudioSource& FreeSource();
    engine::AudioMixerGroup* OutputFor(const SoundEffect& effect) const;
    engine::Task<> PlayRoutine(std::shared_ptr<AudioEvent> event);
    void FadeTo(AudioEvent& event, float volume, float seconds, bool stopAtEnd);
    void Mute(AudioEvent& event);
    void Unmute(AudioEvent& event);
    AudioEvent* FindEvent(const SoundEffect& effect);

    bool soundEnabled_ = true;
    bool musicEnabled_ = true;
    std::vector<engine::AudioSource*> audioSourcePool_;
    std::map<std::string, std::vector<std::shared_ptr<AudioEvent>>> audioEvents_;
    engine::TaskScope routines_;
};

} // namespace lumvale
