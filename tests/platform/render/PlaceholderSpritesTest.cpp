/*
 * Writes a tiny atlas, a JSON index plus a raw picture, into a temporary directory, loads it
 * through SpriteAtlas and checks what PlaceholderSprites hands out at different sizes. The fixture
 * writes a good pair before its tests run; the failure test replaces that pair with a damaged one
 * per case and reads the errors from the log capture. The last test does without the fixture,
 * since it looks into the built-in atlas.
 */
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
        WritePicture(Picture());
        WriteIndex(R"({"red": [0, 0, 2, 2], "red_too": [0, 0, 2, 2], "blue": [2, 0, 2, 2]})");
    }
    void WriteIndex(const std::string& text) { dir.Write("sprites.json", text); }
    void WritePicture(const std::string& bytes) { dir.Write("sprites.rgba", bytes); }

    // The build's raw form: "RGBA", width, height, then 0xRRGGBBAA pixels, little-endian.
    static std::string Picture(std::uint32_t width = 4, std::uint32_t height = 2)
    {
        // The header takes the sizes passed in, but the pixels below are 4x2 whatever it says.
        // Picture(4, 3) thus promises 12 pixels and carries 8.
        std::string bytes = "RGBA";
        const auto put = [&](std::uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<char>(value >> shift));
        };
        put(width);
        put(height);
        for (std::uint32_t y = 0; y < 2; ++y)
            for (std::uint32_t x = 0; x < 4; ++x)
                put(x < 2 ? 0xff0000ffu : 0x0000ffffu);
        return bytes;
    }

    testsupport::TempDir dir;
    testsupport::LogCapture log;
};

TEST_F(AtlasFixture, ANameAtTheCellsSizeSharesTheAtlasAndAnyOtherSizeIsScaledOnce)
{
    const auto atlas = SpriteAtlas::Load(dir.Path());
    ASSERT_TRUE(atlas.Picture());
    // The cells are 2 pixels wide and the requested size is 2, so a sprite can point straight at
    // the atlas texture and be told apart by its rect alone.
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
    // The 2x2 cell grows to 16x16. A filter that sampled across the cell's right edge would mix in
    // blue, so the colour must match exactly.
    for (const auto pixel : red->texture->Pixels())
        EXPECT_EQ(pixel, 0xff0000ffu) << "the blue cell beside it does not bleed in";

    // A name the atlas lacks still gets a picture of its own.
    const auto& unknown = larger.Get("wood_3");
    EXPECT_EQ(unknown->texture->Width(), 16);
    EXPECT_NE(unknown->texture->Pixels(), red->texture->Pixels());
}

TEST_F(AtlasFixture, AnAtlasThatDoesNotReadHoldsNoPicturesAndSaysWhy)
{
    const auto good = Picture();
    // A null index or an empty picture means that file is not written at all.
    const struct {
        const char* name;
        const char* index;
        std::string picture;
    } cases[] = {
        { "no index", nullptr, good },
        { "index that is no JSON", "{ not json", good },
        { "cell outside the picture", R"({"red": [0, 0, 2, 2], "wide": [3, 0, 2, 2]})", good },
        { "cell that is no rectangle", R"({"red": [0, 0, 2]})", good },
        { "no picture", R"({"red": [0, 0, 2, 2]})", "" },
        { "picture cut short", R"({"red": [0, 0, 2, 2]})", good.substr(0, good.size() - 1) },
        { "picture longer than its size", R"({"red": [0, 0, 2, 2]})", good + "x" },
        { "picture claiming more pixels", R"({"red": [0, 0, 2, 2]})", Picture(4, 3) },
        { "picture of another format", R"({"red": [0, 0, 2, 2]})", "\x89PNG\r\n\x1a\n" + good.substr(8) },
        { "picture with no side", R"({"red": [0, 0, 2, 2]})", Picture(0, 2) },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        log.Clear();
        // SetUp or the previous case has left files here. Without the removal, a case about a
        // missing file would read those leftovers.
        std::filesystem::remove(dir / "sprites.json");
        std::filesystem::remove(dir / "sprites.rgba");
        if (test.index)
            WriteIndex(test.index);
        if (!test.picture.empty())
            WritePicture(test.picture);
        const auto atlas = SpriteAtlas::Load(dir.Path());
        // In the "wide" case "red" itself is valid, yet it must not be found: one cell reaching 3
        // + 2 = 5 in a picture 4 wide rejects the whole atlas.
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
