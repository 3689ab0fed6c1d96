/*
 * Checks how postcard art is read from asset bundles and how the built-in collection picks the
 * bundles it keeps. The config tests start from a valid set of files, change one thing, pack the
 * result into a real bundle and read it back through Read. A bundle with any of the tested defects
 * must give no config and log the reason. The collection tests use the bundles packed under the
 * binary directory, so those must exist before the tests run.
 */
#include "postcards/PostcardAssetConfig.h"
#include "platform/render/PlaceholderArt.h"
#include "postcards/PostcardCollectionConfig.h"
#include "services/bundles/AssetBundleManifestManager.h"
#include "services/bundles/BundleFormat.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using namespace lumvale;
using Json = nlohmann::json;

// Draws a 16 pixel placeholder, saves it and returns the file's bytes. The check is an EXPECT
// because a fatal ASSERT cannot be used in a function that returns a value.
std::string PngBytes(const testsupport::TempDir& dir, const std::string& id)
{
    const auto file = dir / (id + ".png");
    EXPECT_TRUE(engine::PlaceholderArt::Generate(id, 16)->SavePng(file));
    // Binary mode keeps line-ending translation from altering the PNG bytes.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A PNG signature and header claiming width x height, with no pixels behind it.
std::string PngHeader(std::uint32_t width, std::uint32_t height)
{
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // 8 bytes of signature, 4 of chunk length and 4 of chunk name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (auto value : { width, height })
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    return bytes + std::string(20, '\0');
}

Json Described(Json changes = Json::object())
{
    Json described = { { "type", "postcard_asset" }, { "id", "postcard_2" }, { "template", "scene.json" },
        { "complete_sprite", "art/complete.png" }, { "incomplete_sprite", "art/incomplete.png" } };
    // update replaces members and keeps a null as a value, so passing null for "template" leaves
    // the member present but empty; the reader is expected to report that as missing.
    described.update(changes);
    return described;
}

class PostcardAssetConfigTest : public ::testing::Test {
protected:
    // Packs the files into a bundle and loads it as the bundle service would.
    std::optional<PostcardAssetConfig> Read(std::map<std::string, std::string> files)
    {
        // A new number for each call keeps files of an earlier pack out of the next bundle.
        const auto folder = dir / ("src" + std::to_string(++packs));
        for (const auto& [name, bytes] : files)
            dir.Write(folder.filename() / name, bytes);
        const auto output = dir / ("out" + std::to_string(packs)) / "postcard_2.bundle";
        const auto packed = orvani::bundles::PackFolder(folder, output);
        // The checksum from packing is handed to the loader, so the bundle is checked against what
        // was just written.
        auto bundle = orvani::AssetBundle::LoadFromFile(output, "postcard_2", packed.crc);
        EXPECT_TRUE(bundle);
        auto config = PostcardAssetConfig::FromBundle(*bundle, "postcard_2");
        // Unloaded before the config is returned, so the config must hold its template bytes and
        // pictures independently of the bundle.
        bundle->Unload();
        return config;
    }
    // The valid starting set; cases erase or overwrite single entries of the returned map.
    std::map<std::string, std::string> Files(Json described)
    {
        return { { "postcard.json", described.dump() }, { "scene.json", "{}" },
            { "art/complete.png", PngBytes(dir, "complete_1") },
            { "art/incomplete.png", PngBytes(dir, "incomplete_1") } };
    }

    // A bundle whose scene has one element naming sprite.
    std::map<std::string, std::string> WithSceneSprite(const std::string& sprite)
    {
        auto files = Files(Described());
        // Names sprites in both places a scene can hold them here: the elements of a layer and the
        // element of an object. The extra brace level around each entry makes a one-entry array.
        files["scene.json"] = Json {
            { "layers", { { { "elements", { { { "sprite", sprite } } } } } } },
            { "objects", { { { "element", { { "sprite", "art/complete.png" } } } } } }
        }.dump();
        // Packed whatever name the scene uses, so a case with another name fails because of that
        // name.
        files["art/prop.png"] = PngBytes(dir, "prop");
        return files;
    }

    testsupport::TempDir dir;
    testsupport::LogCapture log;
    int packs = 0;
};

TEST_F(PostcardAssetConfigTest, AWellFormedBundleGivesItsTemplateAndPictures)
{
    const auto config = Read(Files(Described()));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Id, "postcard_2");
    EXPECT_EQ(config->Template, "scene.json");
    EXPECT_EQ(config->TemplateAsset->bytes, "{}");
    ASSERT_TRUE(config->CompleteSprite);
    EXPECT_EQ(config->CompleteSprite->texture->Width(), 16);
    ASSERT_TRUE(config->IncompleteSprite);
    // Counted before the second read, so it speaks for the plain bundle alone.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // The scene's own pictures load with it; one that is also the complete picture stays one sprite.
    const auto scene = Read(WithSceneSprite("art/prop.png"));
    ASSERT_TRUE(scene);
    ASSERT_TRUE(scene->FindSprite("art/prop.png"));
    EXPECT_EQ(scene->FindSprite("art/prop.png")->texture->Width(), 16);
    // Compares the handles, not the pixels: a picture used in both roles must be loaded once and
    // shared.
    EXPECT_EQ(scene->FindSprite("art/complete.png"), scene->CompleteSprite);
    // Only the prop is listed; the complete picture is found through its own member.
    EXPECT_EQ(scene->SceneSprites.size(), 1u);
    EXPECT_FALSE(scene->FindSprite("art/none.png"));
}

TEST_F(PostcardAssetConfigTest, AnUntrustedBundleThatDoesNotDescribeThePostcardHoldsNone)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        // Part of the message expected from the check that turns this bundle down. It shows that
        // the case failed for its own reason and not for another.
        const char* logged;
    };
    auto withoutDescription = Files(Described());
    withoutDescription.erase("postcard.json");
    auto unreadable = Files(Described());
    unreadable["postcard.json"] = "{ not json";
    auto oversized = Files(Described());
    // One pixel over the limit on one side. The bytes end after the header, so the size has to be
    // refused from the header before any pixels are decoded.
    oversized["art/complete.png"] = PngHeader(4097, 16);
    auto notPng = Files(Described());
    notPng["art/incomplete.png"] = "GIF89a";
    const std::vector<Case> cases = {
        { "no postcard.json", withoutDescription, "holds no \"postcard.json\"" },
        { "unreadable postcard.json", unreadable, "is not a JSON object" },
        { "another postcard's art", Files(Described({ { "id", "postcard_3" } })),
            "describes the postcard \"postcard_3\"" },
        { "another kind of asset", Files(Described({ { "type", "character_asset" } })), "is not of type" },
        { "member missing", Files(Described({ { "template", nullptr } })), "\"template\" is missing" },
        { "sprite outside the bundle", Files(Described({ { "complete_sprite", "../postcard_1/complete.png" } })),
            "is not a plain asset name" },
        { "absolute sprite name", Files(Described({ { "incomplete_sprite", "/etc/passwd" } })),
            "is not a plain asset name" },
        { "sprite the bundle lacks", Files(Described({ { "complete_sprite", "art/none.png" } })),
            "which the bundle does not hold" },
        { "picture above 4096 a side", oversized, "outside 1-4096" },
        { "picture that is no PNG", notPng, "is not a PNG image" },
        { "scene sprite the bundle lacks", WithSceneSprite("art/none.png"), "which the bundle does not hold" },
        { "scene sprite outside the bundle", WithSceneSprite("../postcard_1/prop.png"), "is not a plain asset name" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Otherwise a message from an earlier case could satisfy this one, as several share the
        // same text.
        log.Clear();
        EXPECT_FALSE(Read(test.files));
        EXPECT_TRUE(log.Contains(test.logged)) << test.logged;
        // The closing message names the postcard that was asked for, even when the bundle
        // describes postcard_3.
        EXPECT_TRUE(log.Contains("holds no art of the postcard \"postcard_2\""));
    }
}

TEST(PostcardCollectionConfigTest, BuiltInPostcardsLoadFromTheirPackedBundles)
{
    testsupport::LogCapture log;
    const auto bundles = std::filesystem::path(LUMVALE_BINARY_DIR) / "packed" / "bundles";
    // Three entries, one usable: postcard_9 has no manifest to read and the last has no id. Each
    // is skipped with its own message, and neither stops postcard_1 from loading.
    const auto collection = PostcardCollectionConfig::FromSettings(
        Json::parse(R"({"entries": [{"id": "postcard_1"}, {"id": "postcard_9"}, {"template": "x"}]})"), bundles);
    ASSERT_EQ(collection.Entries().size(), 1u);
    const auto* entry = collection.Find("postcard_1");
    // Fatal on failure, since the next lines dereference the entry.
    ASSERT_TRUE(entry);
    EXPECT_EQ((*entry)->Template, "postcard_1.json");
    EXPECT_TRUE((*entry)->CompleteSprite);
    EXPECT_FALSE(collection.Find("postcard_9"));
    EXPECT_TRUE(log.Contains("The built-in postcard \"postcard_9\" has no readable manifest"));
    EXPECT_TRUE(log.Contains("entry without a text \"id\""));
}

TEST(PostcardCollectionConfigTest, ABundleThatDoesNotMatchItsManifestIsLeftOut)
{
    testsupport::LogCapture log;
    testsupport::TempDir dir;
    const auto packed = std::filesystem::path(LUMVALE_BINARY_DIR) / "packed" / "bundles";
    std::filesystem::copy_file(packed / "postcard_1.bundle", dir / "postcard_1.bundle");
    // The manifest of postcard_2 is stored under the name of postcard_1. It can be found and read,
    // but describes other bundle bytes, so loading must fail at the comparison and not for want of
    // a manifest.
    std::filesystem::copy_file(packed / "postcard_2.bundle.manifest", dir / "postcard_1.bundle.manifest");
    // Loading from the temporary folder leaves the packed originals untouched for the other tests.
    EXPECT_TRUE(PostcardCollectionConfig::Load({ "postcard_1" }, dir.Path()).Entries().empty());
    EXPECT_TRUE(log.Contains("The built-in postcard \"postcard_1\" does not load"));
}

} // namespace
