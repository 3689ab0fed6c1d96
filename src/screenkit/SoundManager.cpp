/*
 * Each play takes an idle source from the pool and runs a coroutine that sets it up, settles it
 * against its group and waits for it to end. audioEvents_ holds the tracked plays by group id; the
 * coroutine adds and removes them, while pausing and stopping only look them up and act on the
 * source. When a tracked play ends, the highest one left is faded back up. The two switches are
 * stored as preferences and applied as mixer volumes.
 */
#include "screenkit/SoundManager.h"

#include "platform/audio/AudioFade.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "services/storage/PreferencesEx.h"

#include <algorithm>

namespace lumvale {

namespace {

// Reserved when a group gets its first event; a group may still grow past it.
constexpr std::size_t GroupCapacity = 8;

} // namespace

void SoundManager::Awake()
{
    SceneSingleton::Awake();
    soundEnabled_ = ReadSwitch(SoundEnabledPrefsKey);
    // Written back at once, so a missing or unreadable switch is stored as on.
    StoreSwitch(SoundEnabledPrefsKey, soundEnabled_);
    musicEnabled_ = ReadSwitch(MusicEnabledPrefsKey);
    StoreSwitch(MusicEnabledPrefsKey, musicEnabled_);
}

void SoundManager::Start()
{
    // A mixer assigned after Awake gets its volumes here, since ApplyVolumes does nothing without
    // one.
    ApplyVolumes();
}

bool SoundManager::ReadSwitch(const std::string& key)
{
    auto& store = orvani::PreferencesEx::Store();
    if (!store.HasKey(key))
        return true;
    // A switch is stored as 1 or 0; anything else (another kind, another number) reads as on.
    const int stored = store.GetInt(key, -1);
    if (stored == 0 || stored == 1)
        return stored == 1;
    engine::Log::Warning("[SoundManager] The stored switch \"" + key + "\" is unreadable; it counts as on");
    return true;
}

// The volumes come from the member switches, not from value, so a caller must set its member
// first.
void SoundManager::StoreSwitch(const std::string& key, bool value)
{
    orvani::PreferencesEx::SetBool(key, value);
    orvani::PreferencesEx::Store().Save();
    ApplyVolumes();
}

void SoundManager::SetSoundEnabled(bool enabled)
{
    soundEnabled_ = enabled;
    StoreSwitch(SoundEnabledPrefsKey, enabled);
}

void SoundManager::SetMusicEnabled(bool enabled)
{
    musicEnabled_ = enabled;
    StoreSwitch(MusicEnabledPrefsKey, enabled);
}

void SoundManager::ApplyVolumes()
{
    if (!audioMixer)
        return;
    audioMixer->SetFloat(soundEffectsVolume, soundEnabled_ ? 0.0f : MutedDb);
    audioMixer->SetFloat(musicVolume, musicEnabled_ ? 0.0f : MutedDb);
}

const std::vector<std::shared_ptr<SoundManager::AudioEvent>>& SoundManager::GroupEvents(
    const std::string& groupId) const
{
    static const std::vector<std::shared_ptr<AudioEvent>> none;
    const auto found = audioEvents_.find(groupId);
    return found == audioEvents_.end() ? none : found->second;
}

// A priority above 0 beats the rest and the newest wins a tie: priorities 0, 2, 2 give the third
// event. If none is above 0, the oldest is returned.
std::shared_ptr<SoundManager::AudioEvent> SoundManager::GetHighestPriorityAudioEvent(const std::string& groupId) const
{
    const auto& events = GroupEvents(groupId);
    if (events.empty())
        return nullptr;
    std::shared_ptr<AudioEvent> best;
    for (const auto& event : events)
        if (event->Effect->PriorityInGroup > 0
            && (!best || event->Effect->PriorityInGroup >= best->Effect->PriorityInGroup))
            best = event;
    return best ? best : events.front();
}

engine::AudioSource& SoundManager::FreeSource()
{
    // A paused source still belongs to its effect, which may be resumed or stopped.
    for (auto* source : audioSourcePool_)
        if (!source->IsPlaying() && !source->IsPaused())
            return *source;
    auto& object = engine::GameObject::Create("AudioSource", &GetTransform());
    auto& source = object.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    audioSourcePool_.push_back(&source);
    return source;
}

// The volumes are set on audioMixer only, so a group of another mixer is swapped for the one of
// the same name, or for the fallback, which may be null.
engine::AudioMixerGroup* SoundManager::OutputFor(const SoundEffect& effect) const
{
    auto* group = effect.MixerGroup;
    if (!audioMixer || !group || &group->Mixer() == audioMixer)
        return group;
    if (auto* same = audioMixer->FindGroup(group->Name()))
        return same;
    return fallbackAudioGroup;
}

void SoundManager::PlaySoundEffect(std::shared_ptr<const SoundEffect> effect, SoundEffectPlayerData data)
{
    // With a mixer, switched-off sound plays on at the muted level and is heard again when
    // switched on; without one the switch can only skip the play.
    if (!effect || (!audioMixer && !soundEnabled_))
        return;
    auto& source = FreeSource();
    source.loop = data.Loop;
    auto event = std::make_shared<AudioEvent>();
    // A looping effect without a group is tracked under its own name, so that FindEvent can find
    // it. This must be read before effect is moved from.
    event->GroupId = effect->GroupId.empty() && data.Loop ? effect->Name : effect->GroupId;
    event->Effect = std::move(effect);
    event->Source = source;
    event->FadeInDuration = data.FadeInDuration;
    event->FadeOutDuration = data.FadeOutDuration;
    routines_.Run(PlayRoutine(std::move(event)));
}

// The event is a by-value parameter, so the coroutine frame keeps it and its effect alive across
// the waits.
engine::Task<> SoundManager::PlayRoutine(std::shared_ptr<AudioEvent> event)
{
    auto& source = *event->Source;
    const auto& effect = *event->Effect;
    source.clip = effect.Clip;
    // A variation of 0.1 gives a pitch between 0.9 and 1.1.
    source.pitch = 1 + engine::Random::Shared().Range(-effect.PitchVariation, effect.PitchVariation);
    source.outputAudioMixerGroup = OutputFor(effect);
    // Untracked: no group rules, no fades, and nothing for a pause or stop to find.
    if (event->GroupId.empty()) {
        source.volume = 1;
        source.Play();
        co_return;
    }
    auto& group = audioEvents_[event->GroupId];
    if (!group.empty()) {
        auto top = GetHighestPriorityAudioEvent(event->GroupId);
        // Against a top priority of 3, a 2 is dropped and a 3 goes on to its behaviour; Overlap
        // mutes nothing.
        if (effect.PriorityInGroup < top->Effect->PriorityInGroup)
            co_return;
        if (effect.BehaviourOnPriorityCollision == SoundEffect::Behaviour::DoNotPlay)
            co_return;
        // The interrupted play runs on silently, so it can be faded back up later.
        if (effect.BehaviourOnPriorityCollision == SoundEffect::Behaviour::Interrupt)
            Mute(*top);
    } else {
        group.reserve(GroupCapacity);
    }
    group.push_back(event);
    if (event->FadeInDuration <= 0) {
        source.volume = 1;
        source.Play();
    } else {
        source.volume = 0;
        source.Play();
        FadeTo(*event, 1, event->FadeInDuration, false);
    }
    // Paused counts as still playing: the event keeps its source until it is stopped or ends.
    while (event->Source && (event->Source->IsPlaying() || event->Source->IsPaused())) {
        co_await engine::NextFrame(routines_.Token());
    }
    // Looked up again, as the map may have changed during the wait.
    auto& events = audioEvents_[event->GroupId];
    std::erase(events, event);
    if (events.empty())
        audioEvents_.erase(event->GroupId);
    // The ended event's source is free for the next play: its mute is cleared without a fade,
    // which would otherwise run on whatever plays there next.
    event->IsMuted = false;
    if (event->fade)
        event->fade.Kill();
    if (auto next = GetHighestPriorityAudioEvent(event->GroupId))
        Unmute(*next);
}

void SoundManager::FadeTo(AudioEvent& event, float volume, float seconds, bool stopAtEnd)
{
    // Two fades at once would both drive the same volume.
    if (event.fade)
        event.fade.Kill();
    if (!event.Source)
        return;
    event.fade = engine::TweenVolume(*event.Source, volume, seconds);
    if (stopAtEnd) {
        auto source = event.Source;
        event.fade.OnComplete([source] {
            if (source)
                source->Stop();
        });
    }
}

void SoundManager::Mute(AudioEvent& event)
{
    event.IsMuted = true;
    FadeTo(event, 0, muteOnInterruptDuration, false);
}

void SoundManager::Unmute(AudioEvent& event)
{
    event.IsMuted = false;
    FadeTo(event, 1, muteOnInterruptDuration, false);
}

// Uses the same key as PlaySoundEffect; of several plays of one effect the oldest is found. The
// list keeps ownership.
SoundManager::AudioEvent* SoundManager::FindEvent(const SoundEffect& effect)
{
    const auto found = audioEvents_.find(effect.GroupId.empty() ? effect.Name : effect.GroupId);
    if (found == audioEvents_.end())
        return nullptr;
    for (const auto& event : found->second)
        if (event->Effect->Name == effect.Name)
            return event.get();
    return nullptr;
}

void SoundManager::PauseSoundEffect(const SoundEffect& effect)
{
    if (auto* event = FindEvent(effect); event && event->Source)
        event->Source->Pause();
}

void SoundManager::StopSoundEffect(const SoundEffect& effect)
{
    auto* event = FindEvent(effect);
    if (!event || !event->Source)
        return;
    if (event->FadeOutDuration <= 0) {
        if (event->fade)
            event->fade.Kill();
        // PlayRoutine then sees the source stopped and removes the event.
        event->Source->Stop();
    } else {
        FadeTo(*event, 0, event->FadeOutDuration, true);
    }
}

} // namespace lumvale
