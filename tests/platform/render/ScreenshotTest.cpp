/*
 * Checks the generated placeholder art and the path from scene objects to pixels. The rendering
 * tests build a canvas of GameObjects under a live FrameLoop and SceneManager, let UISystem turn
 * it into a DrawList, and replay that list in an OffscreenRenderer. The resulting pixels are
 * compared with a stored image or summed up. Layout and renderer share one font provider and the
 * same pixel size, so text is measured and drawn with the same fonts.
 */
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/PlaceholderArt.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include "support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

std::filesystem::path GoldenDir()
{
    // From the source tree, wherever the build runs from.
    return std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests" / "platform" / "render" / "golden";
}

TEST(PlaceholderArt, IdsOfOneLineShareColourAndShapeAndLevelsDiffer)
{
    // The id splits before its number: "wood_3" gives line "wood" and level 3, while
    // "character_anna", which ends in no number, gets level 0.
    const auto a = PlaceholderArt::Describe("wood_3");
    EXPECT_EQ(a.line, "wood");
    EXPECT_EQ(a.level, 3);
    const auto b = PlaceholderArt::Describe("wood_4");
    EXPECT_EQ(b.color, a.color);
    EXPECT_EQ(b.shape, a.shape);
    EXPECT_EQ(PlaceholderArt::Describe("character_anna").level, 0);
    const auto three = PlaceholderArt::Generate("wood_3", 64);
    const auto four = PlaceholderArt::Generate("wood_4", 64);
    const auto stone = PlaceholderArt::Generate("stone_3", 64);
    // Colour and shape agree between the two wood levels, so the drawn number has to make the
    // difference.
    EXPECT_NE(three->Pixels(), four->Pixels());
    EXPECT_NE(three->Pixels(), stone->Pixels());
    // The number is drawn in white over the shape.
    EXPECT_NE(std::count(three->Pixels().begin(), three->Pixels().end(), 0xffffffffu), 0);
}

class ScreenshotRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads this variable when its video starts, so it must be set before EnsureSdlVideo.
        // The final 0 keeps a driver already chosen in the environment; the dummy driver needs no
        // display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        EnsureSdlVideo();
    }
};

TEST_F(ScreenshotRenderTest, SmallCanvasMatchesTheGoldenImage)
{
    // The order of these declarations matters: each later object is built on earlier ones, and
    // reverse destruction takes down the UI and the scenes before the fonts, loop and clock they
    // refer to.
    ManualClock clock;
    FrameLoop loop { clock };
    FrameLoop::ScopedCurrent current { loop };
    SceneManager scenes { loop };
    TtfFontProvider fonts;
    UISystem ui { fonts, ScreenMetrics { 108, 192, 160 } };

    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    // The layout below is in canvas units, such as 600 on a screen 108 pixels wide, so the scaler
    // has to bring it down to the screen.
    root.AddComponent<CanvasScaler>();
    auto make = [&](const char* name, Transform& parent, Vector2 position, Vector2 size) -> RectTransform& {
        GameObject& object = GameObject::Create(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    };
    // Stretch ties the rect to its parent, so the zero size given here is not the size drawn.
    auto& background = make("Background", root.GetTransform(), { 0, 0 }, { 0, 0 });
    background.Stretch();
    background.GetGameObject().AddComponent<Image>().color = Color::FromBytes(40, 60, 90);
    auto& item = make("Item", root.GetTransform(), { 0, 300 }, { 600, 600 });
    item.GetGameObject().AddComponent<Image>().sprite = Sprite::Create(PlaceholderArt::Generate("wood_3", 64));
    // A turned image, a partly filled one and a tagged label bring rotation, fill geometry and
    // rich text into the same golden image.
    auto& rotated = make("Rotated", root.GetTransform(), { -250, -400 }, { 300, 300 });
    rotated.SetLocalEulerAngles({ 0, 0, 30 });
    rotated.GetGameObject().AddComponent<Image>().color = Color::FromBytes(230, 180, 40);
    auto& ring = make("Ring", root.GetTransform(), { 250, -400 }, { 300, 300 });
    auto& fill = ring.GetGameObject().AddComponent<Image>();
    fill.type = Image::Type::Filled;
    fill.fillAmount = 0.7f;
    fill.color = Color::FromBytes(90, 200, 120);
    auto& caption = make("Caption", root.GetTransform(), { 0, -800 }, { 1000, 200 });
    auto& label = caption.GetGameObject().AddComponent<Label>();
    label.SetFontSize(150);
    label.SetAlignment(TextAlignment::Center);
    label.SetText("<b>Lv</b> 3");

    // No frame has run at this point, so the draw list must come out right from the freshly built
    // tree alone.
    DrawList list;
    ui.BuildDrawList(list);
    OffscreenRenderer renderer { 108, 192, fonts };
    renderer.Render(list);
    const auto golden = GoldenDir() / "small_canvas.png";
    testsupport::ExpectMatchesGolden(renderer, golden);
}

// The bold tag must switch to the family's bold face, whose strokes cover clearly more pixels.
TEST_F(ScreenshotRenderTest, BoldTagDrawsWithTheBoldFace)
{
    ManualClock clock;
    FrameLoop loop { clock };
    FrameLoop::ScopedCurrent current { loop };
    SceneManager scenes { loop };
    TtfFontProvider fonts;
    UISystem ui { fonts, ScreenMetrics { 400, 100, 160 } };

    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    GameObject& object = GameObject::Create("Title", &root.GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.Stretch();
    auto& label = object.AddComponent<Label>();
    label.SetFontSize(48);
    label.SetAlignment(TextAlignment::Center);

    // Changes the text of the one shared label but renders into a new target, so neither run adds
    // to the other's pixels.
    auto ink = [&](const char* text) {
        label.SetText(text);
        DrawList list;
        ui.BuildDrawList(list);
        OffscreenRenderer renderer { 400, 100, fonts };
        renderer.Render(list);
        const auto pixels = renderer.ReadPixels();
        // Summing the top byte instead of counting lit pixels lets a half-covered edge pixel count
        // for about half. The sum is at most 400 * 100 * 255 = 10,200,000.
        long long sum = 0;
        for (int y = 0; y < pixels->Height(); ++y) {
            for (int x = 0; x < pixels->Width(); ++x)
                sum += (pixels->Pixel(x, y) >> 24) & 0xff;
        }
        return sum;
    };
    const long long regular = ink("Lumvale");
    const long long bold = ink("<b>Lumvale</b>");
    // If the regular text drew nothing, the ratio below would pass on any bold ink at all.
    ASSERT_GT(regular, 0);
    // For a regular sum of 1000 the bold one must exceed 1250; a tag that was dropped without
    // changing the face would give 1000 again.
    EXPECT_GT(static_cast<double>(bold), 1.25 * static_cast<double>(regular));
}

} // namespace
} // namespace engine
