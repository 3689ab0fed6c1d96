/*
 * Tests LiteralLookCheck on a planted tree that mixes allowed and forbidden literals, then on the
 * project's own sources. The second test also checks that each listed art file still exists, so
 * the list of exceptions cannot outlive its files.
 */
#include "LiteralLookCheck.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(LiteralLookCheckTest, NamesEachLiteralOutsideTheThemeAndTheEngine)
{
    testsupport::TempDir tree;
    const auto root = tree.Path();
    // This file and the next two hold literals that must not be reported: the theme, the engine
    // folder and a listed art file.
    Write(root / "src/screenkit/Theme.h", "return engine::Color::FromBytes(1, 2, 3);\n");
    Write(root / "src/platform/render/Color.cpp", "Color c { 1, 1, 1, 1 };\n");
    Write(root / "src/hud/UIItemStickerPresenter.cpp", "engine::Color::FromBytes(255, 214, 120)\n");
    // Only the second and fourth lines carry numbers; the other two name roles of the theme and
    // must pass.
    Write(root / "src/hud/Popup.cpp",
        "label.color = Theme::Palette::Ink();\n"
        "image.color = engine::Color::FromBytes(60, 48, 40);\n"
        "label.SetFontSize(Theme::Type::Body);\n"
        "label.SetFontSize(44);\n");
    Write(root / "src/shop/Tile.h", "engine::Color tint = engine::Color { 0.5f, 0, 0, 1 };\n");
    // The text would match, but the extension is neither .h nor .cpp.
    Write(root / "src/shop/Notes.md", "FromBytes(1, 2, 3)\n");

    EXPECT_EQ(layering::LiteralLookCheck(root).Violations(),
        (std::vector<std::string> { "src/hud/Popup.cpp:2: image.color = engine::Color::FromBytes(60, 48, 40);",
            "src/hud/Popup.cpp:4: label.SetFontSize(44);",
            "src/shop/Tile.h:1: engine::Color tint = engine::Color { 0.5f, 0, 0, 1 };" }));
}

TEST(LiteralLookCheckTest, TheScreensTakeTheirLookFromTheTheme)
{
    for (const auto& violation : layering::LiteralLookCheck(LUMVALE_SOURCE_DIR).Violations())
        ADD_FAILURE() << violation;
    for (const auto& file : layering::LiteralLookCheck::ArtData())
        EXPECT_TRUE(fs::exists(fs::path(LUMVALE_SOURCE_DIR) / file)) << file << " is gone; drop it from the list";
}

} // namespace
