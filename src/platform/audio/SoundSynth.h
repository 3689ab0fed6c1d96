#pragma once

#include "platform/audio/AudioClip.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Makes the game's sounds from the recipes in content/resources/Audio/Sounds.json (see README.md
// next to it). An effect is one tone gliding from "from_hz" to "to_hz" over "seconds" with an
// attack and release; music is a list of notes ("C4", "A#3", "-" for a rest), each "note_seconds"
// long, that loops seamlessly. Waves: sine, triangle, square, noise.
class SoundSynth {
public:
    // Mono 16-bit samples of one recipe; throws std::runtime_error on a bad recipe.
    static std::vector<std::int16_t> Render(const nlohmann::json& recipe, int sampleRate);
    // Writes "<name>.wav" for every recipe into the folder; returns the names written, or nothing
    // (with one error line) when the recipes cannot be read.
    static std::vector<std::string> WriteAll(const nlohmann::json& recipes, const std::filesystem::path& folder);
};

// The generated sounds by name, loaded once from the sound folder.
class SoundBank {
public:
    // $LUMVALE_SOUND_DIR when set, else the folder the build generated.
    static std::filesystem::path DefaultFolder();
    explicit SoundBank(std::filesystem::path folder = DefaultFolder());

    // Null (logged) when the folder has no such sound.
    std::shared_ptr<AudioClip> Get(std::string_view name);

private:
    std::filesystem::path folder_;
    std::vector<std::pair<std::string, std::shared_ptr<AudioClip>>> loaded_;
};

} // namespace engine
