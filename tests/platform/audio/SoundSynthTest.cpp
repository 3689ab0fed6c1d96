/*
 * Checks the sound recipes from both ends: the built files must load through SoundBank, and
 * SoundSynth must render or refuse recipes given as JSON. Refusals are seen in an empty result
 * from WriteAll and in the captured log. Bad recipes are written towards a temporary folder.
 */
#include "platform/audio/SoundSynth.h"
#include "platform/device/Resources.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SoundSynth, EveryRecipeOfTheGameWasBuiltAndLoads)
{
    const auto recipes = Resources().LoadJson("Audio/Sounds");
    ASSERT_TRUE(recipes);
    SoundBank bank;
    for (const auto& recipe : recipes->at("sounds")) {
        const std::string name = recipe.at("name").get<std::string>();
        const auto clip = bank.Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Length(), 0) << name;
        EXPECT_EQ(clip->Frequency(), 22050) << name;
    }
    const auto music = bank.Get("music_loop");
    ASSERT_TRUE(music);
    // 32 * 0.3125 is 10 seconds.
    EXPECT_NEAR(music->Length(), 32 * 0.3125f, 0.01f);
}

TEST(SoundSynth, EffectsGlideAndFadeOut)
{
    // 0.5 seconds at a rate of 1000 gives the 500 samples expected below.
    const auto samples = SoundSynth::Render(
        nlohmann::json::parse(R"({"wave": "sine", "from_hz": 100, "to_hz": 200, "seconds": 0.5, "volume": 1})"), 1000);
    ASSERT_EQ(samples.size(), 500u);
    EXPECT_LT(std::abs(static_cast<int>(samples.back())), 200); // the release ends near silence
    // The peak proves that the quiet ending comes from a fade and not from a silent render.
    int peak = 0;
    for (auto s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 30000);
}

TEST(SoundSynth, BadRecipesWriteNothing)
{
    testsupport::TempDir dir;
    testsupport::LogCapture logs;
    // One fault in each: a wave that is not accepted, a name that leaves the folder, a note that
    // cannot be read, and a length of zero.
    const char* bad[] = {
        R"({"sounds": [{"name": "a", "wave": "saw", "from_hz": 100, "seconds": 1}]})",
        R"({"sounds": [{"name": "../escape", "from_hz": 100, "seconds": 1}]})",
        R"({"sounds": [{"name": "b", "kind": "music", "note_seconds": 0.1, "notes": ["H2"]}]})",
        R"({"sounds": [{"name": "c", "from_hz": 100, "seconds": 0}]})",
    };
    for (const char* json : bad)
        EXPECT_TRUE(SoundSynth::WriteAll(nlohmann::json::parse(json), dir.Path()).empty()) << json;
    EXPECT_EQ(logs.Count(LogLevel::Error, "Sound recipes"), 4);
    // "../escape" would land beside the temporary folder, so the parent is searched.
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "escape.wav"));
    SoundBank bank(dir.Path());
    EXPECT_FALSE(bank.Get("../a"));
}

} // namespace
} // namespace engine
