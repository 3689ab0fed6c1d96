/*
 * Plays the sound of every entry whose id matches a name regardless of letter case; entries may
 * share an id, and those without a player are skipped.
 */
#include "hud/SoundEffectAnimationTrigger.h"

#include "screenkit/SoundEffectPlayer.h"

#include <algorithm>
#include <cctype>

namespace lumvale {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    // Ids of different length never match. The characters are taken as unsigned because
    // std::tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

void SoundEffectAnimationTrigger::Play(std::string_view id)
{
    for (const auto& entry : soundEffectEvents)
        if (entry.soundEffectPlayer && EqualIgnoringCase(entry.id, id))
            entry.soundEffectPlayer->Play();
}

} // namespace lumvale
