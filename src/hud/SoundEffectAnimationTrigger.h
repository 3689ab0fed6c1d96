#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumvale {

class SoundEffectPlayer;

// Plays sound effects by name from clip events and controls set up in the templates.
class SoundEffectAnimationTrigger : public engine::Component {
public:
    struct SoundEffectAnimationEvent {
        std::string id;
        SoundEffectPlayer* soundEffectPlayer = nullptr;
    };

    std::vector<SoundEffectAnimationEvent> soundEffectEvents;

    // Plays every entry named id, ignoring letter case.
    void Play(std::string_view id);
};

} // namespace lumvale
