#pragma once

#include "screenkit/SoundEffect.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioMixer;
class SoundBank;
} // namespace engine

namespace lumvale {

// The game's sound effects with the mixer they play through. Each record of the JSON:
// {"name", "clip" (a sound of Sounds.json), "mixer_group" (a group of Mixer.json),
//  "pitch_variation", "group_id", "priority_in_group", "behaviour": "Interrupt|Overlap|DoNotPlay"}.
class SoundEffectLibrary {
public:
    // Records that name a missing clip or group are logged and left out.
    SoundEffectLibrary(
        const nlohmann::json& effects, std::unique_ptr<engine::AudioMixer> mixer, engine::SoundBank& sounds);
    // Audio/SoundEffects.json and Audio/Mixer.json of the built-in resources, clips from the bank.
    static std::unique_ptr<SoundEffectLibrary> LoadBuiltIn(engine::SoundBank& sounds);
    ~SoundEffectLibrary();

    engine::AudioMixer& Mixer() const { return *mixer_; }
    // None (logged) for an unknown name.
    std::shared_ptr<const SoundEffect> Get(std::string_view name) const;
    std::size_t Count() const { return effects_.size(); }

    // The library the view templates take their effects from, for the life of the process. Until
    // one is installed (tests, tools) templates make silent players.
    static void Install(std::shared_ptr<const SoundEffectLibrary> library);
    static const SoundEffectLibrary* Installed();
    // The named effects of the installed library in the order given, those it lacks left out
    // (logged); empty without a library.
    static std::vector<std::shared_ptr<const SoundEffect>> InstalledEffects(
        std::initializer_list<std::string_view> names);

private:
    std::unique_ptr<engine::AudioMixer> mixer_;
    std::map<std::string, std::shared_ptr<const SoundEffect>, std::less<>> effects_;
};

} // namespace lumvale
