#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioMixerGroup;
} // namespace engine

namespace lumvale {

// A designer-made sound: one clip played through a mixer group, with its place in a priority
// group. Made by SoundEffectLibrary from content/resources/Audio/SoundEffects.json.
struct SoundEffect {
    enum class Behaviour { Interrupt = 0, Overlap = 1, DoNotPlay = 2 };

    std::string Name;
    std::shared_ptr<engine::AudioClip> Clip;
    // Owned by the library's mixer.
    engine::AudioMixerGroup* MixerGroup = nullptr;
    // The largest pitch offset either way.
    float PitchVariation = 0;
    // Empty: the effect belongs to no priority group.
    std::string GroupId;
    int PriorityInGroup = 0;
    Behaviour BehaviourOnPriorityCollision = Behaviour::Interrupt;
};

} // namespace lumvale
