/*
 * Checks the shipped postcard data against the files the build packed. The test reads the
 * settings, the play server's bundle map and the world's postcard list from the source tree. It
 * then takes each postcard outside the built-in collection from its key to the server URL, the
 * packed bundle with its manifest, the art config inside and the two preview images.
 */
#include "postcards/PostcardAssetConfig.h"
#include "postcards/PostcardCollectionConfig.h"
#include "services/bundles/AssetBundleManifestManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace lumvale;
using Json = nlohmann::json;

const std::filesystem::path Source = LUMVALE_SOURCE_DIR;
const std::filesystem::path Packed = std::filesystem::path(LUMVALE_BINARY_DIR) / "packed";

Json Read(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return Json::parse(in);
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Every postcard of the built-in world has art where the game will look for it: the built-in
// collection's in the packed bundles shipped with the build, every other one in a bundle that the
// play server maps by its key and in previews it serves.
TEST(BuiltInPostcardArtTest, EveryPostcardOfTheWorldHasItsArtPackedAndServed)
{
    // Capturing starts before the collection is read, so an error logged while it loads counts in
    // the check at the end.
    testsupport::LogCapture log;
    const auto collection = PostcardCollectionConfig::FromSettings(
        Read(Source / "content/resources/GameSettings.json").at("postcard_collection"), Packed / "bundles");
    const auto playBundles = Read(Source / "tools/gameserver/play.json").at("asset_bundle_config");
    const auto previews = Read(Source / "content/resources/World/Postcards.txt");
    for (const auto& entry : previews.at("postcards")) {
        const auto id = entry.at("id").get<std::string>();
        SCOPED_TRACE(id);
        if (collection.Find(id))
            continue;
        const auto key = entry.at("main_asset_key").get<std::string>();
        // The key names the bundle and its manifest below, so an empty one stops the test here.
        ASSERT_FALSE(key.empty()) << "neither built in nor downloadable";
        EXPECT_EQ(playBundles.at(key).at("url"), "/bundles/" + key + ".bundle");
        const auto file = Packed / "bundles" / (key + ".bundle");
        const auto manifest = orvani::AssetBundleManifestManager::ParseManifest(ReadText(file.string() + ".manifest"));
        ASSERT_TRUE(manifest);
        auto bundle = orvani::AssetBundle::LoadFromFile(file, key, manifest->CRC);
        ASSERT_TRUE(bundle);
        EXPECT_TRUE(PostcardAssetConfig::FromBundle(*bundle, id));
        bundle->Unload();
        for (const auto* member : { "polaroid_image_url", "logo_image_url" }) {
            const auto url = entry.at(member).get<std::string>();
            // Keeps the URL from "/postcards/" on; where that part is missing, substr throws and
            // the test fails. The leading slash is cut off below because joining an absolute path
            // would replace Packed: "/postcards/a.png" has to become "postcards/a.png".
            const auto path = url.substr(url.find("/postcards/"));
            EXPECT_TRUE(std::filesystem::is_regular_file(Packed / path.substr(1))) << url;
        }
    }
    EXPECT_TRUE(collection.Find("postcard_1"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
