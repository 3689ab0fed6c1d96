#include "PostcardTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "postcards/MetagameItemPresenter.h"
#include "postcards/PostcardCollectionConfig.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneFactory.h"
#include "postcards/PostcardSceneHost.h"
#include "progression/StoryFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace lumvale;

const std::filesystem::path Source = LUMVALE_SOURCE_DIR;
const std::filesystem::path Packed = std::filesystem::path(LUMVALE_BINARY_DIR) / "packed";

int ChannelDistance(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst
            = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

// The first postcard's packed scene with its first two story orders completed.
class PostcardSceneScreenshotRenderTest : public storytest::AlbumFixture {
protected:
    static constexpr int Width = 270, Height = 480;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
    }

    engine::SceneManager scenes { clockAndLoop.loop };
    engine::TtfFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    engine::HeadlessCameraTarget cameraTarget;
    postcardtest::StandInCutscenes cutscenes;
};

TEST_F(PostcardSceneScreenshotRenderTest, PostcardOneWithTwoPropsMatchesTheGoldenImage)
{
    std::ifstream world(Source / "content/resources/World/Postcard_1.txt");
    configs.Add(nlohmann::json::parse(world).at("postcard").dump());
    auto data = std::make_shared<PostcardData>(configs.postcards.at("postcard_1"));
    data->CompletedOrderIds = { "p1_clear_path", "p1_stone_steps" };
    const auto postcard = postcardFactory.Create(data);
    const auto collection = PostcardCollectionConfig::Load({ "postcard_1" }, Packed / "bundles");
    ASSERT_NE(collection.Find("postcard_1"), nullptr);
    const auto art = *collection.Find("postcard_1");
    const auto description = PostcardSceneHost::DescriptionOf(art.get());
    ASSERT_GT(description.Objects.size(), 2u);

    PostcardSceneFactory factory { { &cutscenes, &cameraTarget, Width, Height } };
    auto& scene = factory.Create(postcard, description,
        [&](const std::string& name) { return art->IncompleteSprite->name == name ? art->IncompleteSprite : nullptr; });
    scene.Populate();
    clockAndLoop.loop.RunFrames(120, 1.0 / 60);
    int shown = 0;
    for (const auto& [id, props] : scene.GetItemPresenters())
        for (const auto* prop : props)
            shown += (id == "p1_clear_path" || id == "p1_stone_steps") && prop->mainContainer->ActiveSelf();
    EXPECT_EQ(shown, 2);

    engine::DrawList list;
    ui.BuildDrawList(list, scene.Camera());
    engine::OffscreenRenderer renderer { Width, Height, fonts };
    renderer.Render(list);
    const auto golden = Source / "tests/postcards/golden/postcard_1_two_props.png";
    if (std::getenv("LUMVALE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(renderer.SavePng(golden));
        GTEST_SKIP() << "golden image written to " << golden;
    }
    const auto expected = engine::Texture::Load(golden);
    ASSERT_TRUE(expected) << "missing " << golden;
    const auto actual = renderer.ReadPixels();
    ASSERT_EQ(actual->Width(), expected->Width());
    ASSERT_EQ(actual->Height(), expected->Height());
    int differing = 0;
    for (int y = 0; y < actual->Height(); ++y)
        for (int x = 0; x < actual->Width(); ++x)
            differing += ChannelDistance(actual->Pixel(x, y), expected->Pixel(x, y)) > 24;
    EXPECT_LE(differing, actual->Width() * actual->Height() / 100);
    if (differing > 0)
        renderer.SavePng(std::filesystem::temp_directory_path() / "postcard_1_two_props.actual.png");
}

} // namespace
