/*
 * Shows a postcard scene through its host, with an album of one postcard and an art lookup that
 * the test controls. The fixture initialises the host with a valid template; a test may replace it
 * before calling Show, which is when a faulty template is noticed and logged.
 */
#include "postcards/PostcardSceneHost.h"
#include "PostcardTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "postcards/PostcardAssetConfig.h"
#include "postcards/PostcardImagePresenter.h"
#include "progression/StoryFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace lumvale;

constexpr const char* Scene = R"({"delay_before_sequence_start": 0.1, "delay_before_item_animation": 0.1,
    "delay_after_item_animation": 0.1, "layers": [{}],
    "objects": [{"id": "A"}, {"id": "fountain"}, {"id": "lamp"}, {"id": "B"}]})";

class PostcardSceneHostTest : public storytest::AlbumFixture {
protected:
    PostcardSceneHostTest()
    {
        AddPreview("p1", 1);
        // A reaches the fountain, the fountain reaches the lamp and the lamp leads back to the
        // fountain, so the scene changes form a ring.
        configs.Add(R"({"id": "p1", "position": 1, "unlock_level": 1,
            "story_orders": [{"id": "A"}, {"id": "B"}],
            "additional_postcard_changes": [
                {"trigger_type": "some_orders_completed", "story_orders": ["A"], "result_internal_id": "fountain"},
                {"trigger_type": "metagame_change", "trigger_internal_id": "fountain", "result_internal_id": "lamp"},
                {"trigger_type": "metagame_change", "trigger_internal_id": "lamp", "result_internal_id": "fountain"}]})");
        // Loaded only after the preview and the postcard configuration have been added.
        album = LoadAlbum();
        art->Id = "p1";
        art->Template = "scene.json";
        art->TemplateAsset = std::make_shared<orvani::BundleAsset>(orvani::BundleAsset { "scene.json", {}, Scene });
        // The lookup returns the same art for every id and reads the member when called, so
        // changes made after this point are seen.
        host.Initialize(
            *album, [this](const std::string&) { return art; }, std::make_unique<postcardtest::StandInCutscenes>(),
            std::make_unique<engine::HeadlessCameraTarget>(), 1080, 1920);
    }
    engine::SceneManager scenes { clockAndLoop.loop };
    std::unique_ptr<PostcardAlbum> album;
    std::shared_ptr<PostcardAssetConfig> art = std::make_shared<PostcardAssetConfig>();
    // The member initialisers run in order, so the scene manager exists before this object is
    // created, and the host exists before the constructor body initialises it.
    PostcardSceneHost& host = engine::GameObject::Create("Host").AddComponent<PostcardSceneHost>();
};

TEST_F(PostcardSceneHostTest, AFaultyTemplateShowsThePlaceholderSceneWithOneError)
{
    art->TemplateAsset = std::make_shared<orvani::BundleAsset>(orvani::BundleAsset { "scene.json", {}, "{not json" });
    // Begins after the host was set up, so the count covers only what Show logs.
    testsupport::LogCapture log;
    auto* scene = host.Show();
    // Must stop the test on null, because the next check dereferences the pointer.
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->GetItemPresenters().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

} // namespace
