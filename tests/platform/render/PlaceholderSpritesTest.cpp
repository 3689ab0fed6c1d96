#include "platform/render/PlaceholderSprites.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 4x2 atlas of two 2x2 cells: "red" (with a second name) on the left, "blue" on the right.
class AtlasFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::uint32_t> pixels(8);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                pixels[static_cast<std::size_t>(y * 4 + x)] = x < 2 ? 0xff0000ffu : 0x0000ffffu;
        ASSERT_TRUE(Texture("sprites", 4, 2, pixels).SavePng(dir / "sprites.png"));
        WriteIndex(R"({"red": [0, 0, 2, 2], "red_too": [0, 0, 2, 2], "blue": [2, 0, 2, 2]})");
    }
    void WriteIndex(const std::string& text) { dir.Write("sprites.json", text); }

    testsupport::TempDir dir;
    testsupport::LogCapture log;
};

TEST_F(AtlasFixture, ANameAtTheCellsSizeSharesTheAtlasAndAnyOtherSizeIsScaledOnce)
{
    const auto atlas = SpriteAtlas::Load(dir.Path());
    ASSERT_TRUE(atlas.Picture());
    PlaceholderSprites sprites(2, atlas);
    const auto& blue = sprites.Get("blue");
    EXPECT_EQ(blue->texture, atlas.Picture());
    EXPECT_EQ(blue->rect.x, 2);
    EXPECT_EQ(blue->rect.width, 2);
    EXPECT_EQ(blue->name, "blue");
    EXPECT_EQ(sprites.Get("blue"), blue) << "a second look-up makes nothing new";
    EXPECT_EQ(sprites.Get("red_too")->rect.x, 0);

    PlaceholderSprites larger(16, atlas);
    const auto& red = larger.Get("red");
    ASSERT_NE(red->texture, atlas.Picture());
    EXPECT_EQ(red->texture->Width(), 16);
    for (const auto pixel : red->texture->Pixels())
        EXPECT_EQ(pixel, 0xff0000ffu) << "the blue cell beside it does not bleed in";

    // A name the atlas lacks still gets a picture of its own.
    const auto& unknown = larger.Get("wood_3");
    EXPECT_EQ(unknown->texture->Width(), 16);
    EXPECT_NE(unknown->texture->Pixels(), red->texture->Pixels());
}

TEST_F(AtlasFixture, AnAtlasThatDoesNotReadHoldsNoPicturesAndSaysWhy)
{
    const struct {
        const char* name;
        const char* index;
    } cases[] = {
        { "no index", nullptr },
        { "index that is no JSON", "{ not json" },
        { "cell outside the picture", R"({"red": [0, 0, 2, 2], "wide": [3, 0, 2, 2]})" },
        { "cell that is no rectangle", R"({"red": [0, 0, 2]})" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        log.Clear();
        std::filesystem::remove(dir / "sprites.json");
        if (test.index)
            WriteIndex(test.index);
        const auto atlas = SpriteAtlas::Load(dir.Path());
        EXPECT_FALSE(atlas.Find("red"));
        EXPECT_FALSE(atlas.Picture());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST(BuiltInAtlasTest, TheBuildsAtlasHoldsTheContentsPictures)
{
    const auto& atlas = SpriteAtlas::BuiltIn();
    for (const char* name : { "wood_1", "icon_wood_1", "maren_icon", "new_sticker", "background_village_square" })
        EXPECT_TRUE(atlas.Find(name)) << name;
}

} // namespace
} // namespace engine
