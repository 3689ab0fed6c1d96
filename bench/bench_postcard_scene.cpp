// One frame of the lobby's postcard scene: 60 drawn elements spread by the zoom and 8 order buttons
// following their props, while the view eases toward a moving target. Reports allocations per frame.
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "postcards/MetagameItemPresenter.h"
#include "postcards/MetagameOrderButton.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneFactory.h"
#include "postcards/PostcardTestSupport.h"
#include "progression/Order.h"
#include "progression/StoryFixture.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using namespace lumvale;

// 4 layers of 12 elements and 12 props: 60 drawn elements; 8 buttons over the first 8 props.
nlohmann::json SixtyElements()
{
    nlohmann::json scene = { { "layers", nlohmann::json::array() }, { "objects", nlohmann::json::array() },
        { "focus_move_time", 0.4 }, { "focus_zoom_time", 0.4 } };
    // The elements run from x = -400 to 370 in steps of 70, and each layer lies 300 above the one
    // before, from y = -600 to 300.
    for (int k = 0; k < 4; ++k) {
        nlohmann::json layer = { { "item_z_spacing", -3 }, { "elements", nlohmann::json::array() } };
        for (int j = 0; j < 12; ++j)
            layer["elements"].push_back(
                { { "position", { -400 + 70 * j, -600 + 300 * k } }, { "position_adjustment", { 10, 0 } } });
        scene["layers"].push_back(layer);
    }
    // The layers take three props each: o0, o4 and o8 go to layer 0.
    for (int i = 0; i < 12; ++i)
        scene["objects"].push_back({ { "id", "o" + std::to_string(i) }, { "layer", i % 4 },
            { "element", { { "position", { -300 + 50 * i, 100 } } } }, { "order_button_point", { 0, 80 } } });
    return scene;
}

// Holds a populated postcard scene and its buttons, driven frame by frame. The album fixture is
// the base, so its clock and loop exist before the members here that use them.
struct SceneFrame : storytest::AlbumFixture {
    // The test base leaves this pure virtual; an empty body lets the benchmark create the fixture
    // as a plain object.
    void TestBody() override { }
    void RunFrames(int n) { clockAndLoop.loop.RunFrames(n, 1.0 / 60); }

    engine::SceneManager scenes { clockAndLoop.loop };
    engine::HeadlessCameraTarget cameraTarget;
    postcardtest::StandInCutscenes cutscenes;
    // Takes the addresses of the two members above, which must therefore be declared before it.
    PostcardSceneFactory factory { { &cutscenes, &cameraTarget, 1080, 1920 } };
    PostcardImagePresenter* presenter = nullptr;
    std::shared_ptr<Order> order;

    SceneFrame()
    {
        configs.Add(R"({"id": "p1", "position": 1, "story_orders": [{"id": "o0"}]})");
        auto data = std::make_shared<PostcardData>(configs.postcards.at("p1"));
        // Lists the ids of all twelve props, o0 to o11, though the config has a story order for o0
        // alone.
        data->CompletedOrderIds = { "o0", "o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8", "o9", "o10", "o11" };
        const auto scene = PostcardSceneDescription::Parse(SixtyElements(), [](const std::string&) { return false; });
        // The picture lookup returns null for every name, so the scene needs no art files.
        presenter = &factory.Create(postcardFactory.Create(data), *scene, [](const std::string&) { return nullptr; });
        // Must come before the buttons are made, since they look up the item presenters by id.
        presenter->Populate();
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        order = MakeOrder(OrderType::Story, R"({"id": "o0", "required_items": [{"id": "A", "quantity": 1}]})");
        // Props o0 to o7 get a button each, and all eight show the same order. The lookup throws
        // if a prop is not there.
        for (int i = 0; i < 8; ++i) {
            auto& button = MetagameOrderButton::Factory().Create(canvas.GetTransform(), *presenter->Camera());
            // The follower keeps a raw pointer into the presenter's scene, so that scene must live
            // as long as the button follows it.
            button.Follower()->target
                = &presenter->GetItemPresenters().at("o" + std::to_string(i)).front()->OrderButtonPosition();
            button.Show(order);
        }
        // Ten frames pass before anything is measured, so the work of the first ones is not
        // counted.
        RunFrames(10);
    }
};

void BM_PostcardSceneFrame(benchmark::State& state)
{
    SceneFrame frame;
    auto& target = *frame.presenter->target;
    // Serves both as the divisor for the average and as the phase of the target: x is 60 for 60
    // frames, then -60 for the next 60.
    long long frames = 0;
    // Read after the scene is built, so its setup is left out of the difference.
    const long long before = benchsupport::Allocations();
    for (auto _ : state) {
        // Keep the view moving and zoomed in, so every element and button changes each frame.
        target.SetPosition({ (frames % 120 < 60) ? 60.0f : -60.0f, 0, frame.presenter->HeightFitPosition().z * 0.8f });
        frame.RunFrames(1);
        ++frames;
    }
    // The maximum keeps the divisor at 1 or more if the loop ran no frame.
    state.counters["allocs_per_frame"]
        = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(std::max(1LL, frames));
}

} // namespace

BENCHMARK(BM_PostcardSceneFrame)->Unit(benchmark::kMicrosecond);
