/*
 * Loads the sound library once per process and builds a sound manager on top of it, pointing the
 * manager at the library's mixer.
 */
#include "game/GameSounds.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/scene/GameObject.h"
#include "screenkit/SoundEffectLibrary.h"
#include "screenkit/SoundManager.h"

#include <memory>

namespace lumvale {

const SoundEffectLibrary* InstallBuiltInSounds()
{
    // Once: a failed load is logged at the first scene, not at every reload.
    static const SoundEffectLibrary* const installed = [] {
        engine::SoundBank bank;
        SoundEffectLibrary::Install(SoundEffectLibrary::LoadBuiltIn(bank));
        return SoundEffectLibrary::Installed();
    }();
    return installed;
}

SoundManager& BuildSoundManager(const SoundEffectLibrary* sounds)
{
    auto& manager = engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
    // Without a library the manager keeps its default mixer and group but is still created, so
    // callers get a valid reference either way.
    if (sounds) {
        manager.audioMixer = &sounds->Mixer();
        manager.fallbackAudioGroup = sounds->Mixer().FindGroup("Effects");
    }
    return manager;
}

} // namespace lumvale
