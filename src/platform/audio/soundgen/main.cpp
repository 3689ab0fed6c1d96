// Content build step: writes the game's sounds as WAV files from their recipes.
// Usage: lumvale_soundgen <Sounds.json> <output folder>
#include "platform/audio/SoundSynth.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <Sounds.json> <output folder>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    const auto recipes = nlohmann::json::parse(in, nullptr, false);
    if (recipes.is_discarded()) {
        std::fprintf(stderr, "%s is not JSON\n", argv[1]);
        return 1;
    }
    const auto written = engine::SoundSynth::WriteAll(recipes, argv[2]);
    if (written.empty()) {
        std::fprintf(stderr, "no sounds written\n");
        return 1;
    }
    std::printf("%zu sounds written to %s\n", written.size(), argv[2]);
    return 0;
}
