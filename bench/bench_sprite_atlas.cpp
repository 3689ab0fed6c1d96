// What the built-in art adds to start-up: reading the build's sprite atlas (its PNG and index),
// and the first look-up of every item sprite at the board's size, which shares the atlas, and at
// the story's larger size, which scales each cell once. BM_ArtAtStartUp is the sum start-up pays:
// the read and the board's look-ups, as the board view's build does them; its CPU time is the
// figure held against the start-up budget.
#include "platform/render/PlaceholderSprites.h"
#include "platform/render/SpriteAtlas.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path Art = LUMVALE_PACKED_ART_DIR;

std::vector<std::string> ItemSprites()
{
    std::ifstream in(std::filesystem::path(LUMVALE_SOURCE_DIR) / "content/resources/ItemCollection.json");
    // Held in a local: a range over a member of the parsed temporary would dangle.
    const auto collection = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& line : collection.at("Lines"))
        for (const auto& item : line.at("items"))
            names.push_back(item.at("Sprite").get<std::string>());
    return names;
}

void BM_LoadTheSpriteAtlas(benchmark::State& state)
{
    for (auto _ : state) {
        auto atlas = engine::SpriteAtlas::Load(Art);
        benchmark::DoNotOptimize(atlas.Picture());
    }
}
BENCHMARK(BM_LoadTheSpriteAtlas)->Unit(benchmark::kMillisecond);

void BM_FirstLookUpOfEveryItemSprite(benchmark::State& state)
{
    const auto atlas = engine::SpriteAtlas::Load(Art);
    const auto names = ItemSprites();
    for (auto _ : state) {
        engine::PlaceholderSprites sprites(static_cast<int>(state.range(0)), atlas);
        for (const auto& name : names)
            benchmark::DoNotOptimize(sprites.Get(name));
    }
    state.counters["sprites"] = static_cast<double>(names.size());
}
BENCHMARK(BM_FirstLookUpOfEveryItemSprite)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_ArtAtStartUp(benchmark::State& state)
{
    const auto names = ItemSprites();
    for (auto _ : state) {
        const auto atlas = engine::SpriteAtlas::Load(Art);
        engine::PlaceholderSprites sprites(128, atlas);
        for (const auto& name : names)
            benchmark::DoNotOptimize(sprites.Get(name));
    }
}
BENCHMARK(BM_ArtAtStartUp)->Unit(benchmark::kMillisecond);

} // namespace
