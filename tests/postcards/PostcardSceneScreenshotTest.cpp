/*
 * Renders the first postcard's packed scene without a window and compares the picture with a
 * stored image. The story comes from the source tree and the art from the packed build output,
 * which therefore has to exist before the test runs. The scene is built by the real factory,
 * settles for a while, and is then drawn off screen.
 */
#include "PostcardTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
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
#include "support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace lumvale;

const std::filesystem::path Source = LUMVALE_SOURCE_DIR;
const std::filesystem::path Packed = std::filesystem::path(LUMVALE_BINARY_DIR) / "packed";

// The first postcard's packed scene with its first two story orders completed.
class PostcardSceneScreenshotRenderTest : public storytest::AlbumFixture {
protected:
    // A quarter of 1080 by 1920 in each direction, which keeps the aspect ratio and makes the
    // stored image small.
    static constexpr int Width = 270, Height = 480;

    void SetUp() override
    {
        // Must precede the video start, when SDL reads the variable. The final 0 keeps a driver
        // already chosen in the environment.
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
    // An unreadable file makes the parser throw, which fails the test here.
    configs.Add(nlohmann::json::parse(world).at("postcard").dump());
    auto data = std::make_shared<PostcardData>(configs.postcards.at("postcard_1"));
    data->CompletedOrderIds = { "p1_clear_path", "p1_stone_steps" };
    const auto postcard = postcardFactory.Create(data);
    const auto collection = PostcardCollectionConfig::Load({ "postcard_1" }, Packed / "bundles");
    // Asserted before the pointer is dereferenced on the next line.
    ASSERT_NE(collection.Find("postcard_1"), nullptr);
    const auto art = *collection.Find("postcard_1");
    const auto description = PostcardSceneHost::DescriptionOf(art.get());
    // Stops a scene with no or hardly any props from going on to the image comparison.
    ASSERT_GT(description.Objects.size(), 2u);

    PostcardSceneFactory factory { { &cutscenes, &cameraTarget, Width, Height } };
    auto& scene = factory.Create(postcard, description, [&](const std::string& name) { return art->FindSprite(name); });
    scene.Populate();
    // Two seconds of frames, so that opening movement has ended before the picture is taken.
    clockAndLoop.loop.RunFrames(120, 1.0 / 60);
    int shown = 0;
    // Adds one for each active prop filed under either completed order; other props are ignored,
    // whatever their state.
    for (const auto& [id, props] : scene.GetItemPresenters())
        for (const auto* prop : props)
            shown += (id == "p1_clear_path" || id == "p1_stone_steps") && prop->mainContainer->ActiveSelf();
    EXPECT_EQ(shown, 2);

    engine::DrawList list;
    ui.BuildDrawList(list, scene.Camera());
    engine::OffscreenRenderer renderer { Width, Height, fonts };
    renderer.Render(list);
    testsupport::ExpectMatchesGolden(renderer, Source / "tests/postcards/golden/postcard_1_two_props.png");
}

} // namespace
