/*
 * Provides the shared base for tests of the postcard scene: it configures one postcard, builds its
 * scene through the real factory and offers short helpers to run frames and look up props. Build
 * replaces the stored data and postcard and returns a presenter that is already populated and has
 * run one frame. Tests then drive it through input calls and frames, since time moves only when
 * they run it.
 */
#pragma once

#include "PostcardTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "postcards/MetagameItemPresenter.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneFactory.h"
#include "progression/StoryFixture.h"

#include <nlohmann/json.hpp>

namespace scenetest {

using namespace lumvale;

// A postcard with story orders A, B and C, where completing A reaches the scene change "fountain",
// and its scene built by the real factory from a description with instant smoothing.
class PostcardSceneFixture : public storytest::AlbumFixture {
protected:
    engine::SceneManager scenes { clockAndLoop.loop };
    engine::HeadlessCameraTarget cameraTarget;
    postcardtest::StandInCutscenes cutscenes;
    PostcardSceneFactory factory { { &cutscenes, &cameraTarget, 1080, 1920 } };
    std::shared_ptr<PostcardData> data;
    std::shared_ptr<Postcard> postcard;

    // Zero move and zoom times make the view arrive at once, so positions can be compared after a
    // frame or two; only the completion zoom takes time. An id field may hold several ids
    // separated by commas, and the irregular spaces in one of them are deliberate input for the
    // parser. Two props share the id A, one appearing and one disappearing.
    static nlohmann::json Description()
    {
        return nlohmann::json::parse(R"({
            "dimensions": [1080, 1440], "field_of_view": 60, "blur_radial": 2,
            "focus_move_time": 0, "focus_zoom_time": 0, "touch_move_time": 0, "touch_zoom_time": 0,
            "complete_move_time": 0, "complete_zoom_time": 0.5,
            "delay_before_sequence_start": 0.3, "delay_before_item_animation": 1, "delay_after_item_animation": 1,
            "layers": [
                {"elements": [{"color": "#88aacc", "size": [1080, 1440]}]},
                {"item_z_spacing": -5, "elements": [{"color": "#336633", "position": [0, -500], "size": [1080, 440]}]}],
            "objects": [
                {"id": "A", "layer": 1, "element": {"color": "#aa5533", "position": [-200, -300]},
                 "marker": [120, -80, 900], "order_button_point": [0, 60]},
                {"id": " B , fountain ", "layer": 1, "element": {"color": "#5533aa", "position": [200, -300]}},
                {"id": "C, B", "layer": 1, "element": {"position": [0, 100]}},
                {"id": "A", "layer": 1, "item_type": "starts_visible_and_gets_removed", "element": {"position": [0, 300]}}]
        })");
    }

    PostcardImagePresenter& Build(std::vector<std::string> completed, nlohmann::json description = Description())
    {
        // Cleared so that a test can call Build repeatedly and add the same postcard each time.
        configs.postcards.clear();
        configs.Add(R"({"id": "p1", "position": 1, "story_orders": [{"id": "A"}, {"id": "B"}, {"id": "C"}],
            "additional_postcard_changes": [
                {"trigger_type": "some_orders_completed", "story_orders": ["A"], "result_internal_id": "fountain"}]})");
        data = std::make_shared<PostcardData>(configs.postcards.at("p1"));
        // Set before the postcard is created, so these orders count as completed from the start
        // and are not revealed.
        data->CompletedOrderIds = std::move(completed);
        postcard = postcardFactory.Create(data);
        const auto scene = PostcardSceneDescription::Parse(description, [](const std::string&) { return false; });
        // No sprite is ever found; the description uses plain colours and needs none.
        auto& presenter = factory.Create(postcard, scene.value(), [](const std::string&) { return nullptr; });
        presenter.Populate();
        RunFrames(1);
        return presenter;
    }

    void RunFrames(int n, double dt = 1.0 / 60.0) { clockAndLoop.loop.RunFrames(n, dt); }

    // An unknown id or index throws and so fails the test. The index chooses among props sharing
    // an id: 1 under A is the one that gets removed.
    static MetagameItemPresenter& Prop(PostcardImagePresenter& presenter, const std::string& id, std::size_t at = 0)
    {
        return *presenter.GetItemPresenters().at(id).at(at);
    }
    static bool Shown(const MetagameItemPresenter& prop) { return prop.mainContainer->ActiveSelf(); }
};

} // namespace scenetest
