#pragma once

namespace lumvale {

// The play settings a sound effect player hands the sound manager.
struct SoundEffectPlayerData {
    bool Loop = false;
    float FadeInDuration = 0;
    float FadeOutDuration = 0;
};

} // namespace lumvale
