/*
 * Checks how a postcard scene spreads in depth as the zoom goes from 0 to 1, and that a scene
 * description is either accepted or refused as a whole. The layout test builds a scene through the
 * fixture and reads positions back after each Apply; the parsing tests work on plain JSON, with a
 * small predicate answering for the bundle's content.
 */
#include "PostcardSceneFixture.h"
#include "platform/scene/Transform.h"
#include "postcards/MetagameLayout.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace scenetest;

// Empty text gives no ids at all, but an empty part between two commas is kept as an empty id.
TEST(MetagameItemPresenterIds, SplitAtCommasAndTrimmed)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases {
        { "", {} },
        { "a", { "a" } },
        { " a , b ", { "a", "b" } },
        { "a,,b", { "a", "", "b" } },
    };
    for (const auto& [text, ids] : cases)
        EXPECT_EQ(MetagameItemPresenter::ParseIds(text), ids) << '"' << text << '"';
}

class SceneLayoutTest : public PostcardSceneFixture { };

TEST_F(SceneLayoutTest, LayersAndElementsSpreadWithTheZoom)
{
    auto json = Description();
    // Becomes the third layer, which the code below reads as child 2. Its first element has a
    // spacing of its own, -10, which wins over the layer's -3.
    json["layers"].push_back(nlohmann::json::parse(R"({"layout": "manual", "item_z_spacing": -3, "elements": [
        {"position": [10, 20], "item_z_spacing": -10, "position_adjustment": [30, 0]}, {"position": [0, 0]}]})"));
    auto& scene = Build({}, json);
    auto& layout = *scene.GetComponent<MetagameLayout>();
    auto& container = *scene.postcardContainer;
    auto& second = container.GetChild(1);
    auto& third = container.GetChild(2);
    auto& manual = third.GetChild(0);

    // At zoom 0 the scene is flat, and the manual element sits at its plain position without the
    // adjustment.
    layout.Apply(0);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(container.GetChild(k).LocalPosition().z, 0) << "layer " << k;
    EXPECT_EQ(manual.LocalPosition(), (engine::Vector3 { 10, 20, 0 }));
    EXPECT_FLOAT_EQ(second.GetChild(0).LocalPosition().z, 0);

    layout.Apply(1);
    // Layers are 40 apart at full zoom: index 1 lies at -40, index 2 at -80.
    EXPECT_FLOAT_EQ(second.LocalPosition().z, -40);
    EXPECT_FLOAT_EQ(third.LocalPosition().z, -80);
    // An automatic layer steps its elements linearly, a manual one by each element's own spacing.
    EXPECT_FLOAT_EQ(second.GetChild(1).LocalPosition().z, -5); // the first prop, element index 1
    // The whole adjustment applies at zoom 1: 10 + 30 = 40.
    EXPECT_EQ(manual.LocalPosition(), (engine::Vector3 { 40, 20, -10 }));

    layout.Apply(0.5f);
    // A layer's depth is linear in the zoom: half of -80.
    EXPECT_FLOAT_EQ(third.LocalPosition().z, -40);
    // A manual element's depth follows the square of the zoom: 0.5 * 0.5 = 0.25, so -10 becomes
    // -2.5.
    EXPECT_FLOAT_EQ(manual.LocalPosition().z, -10 * 0.25f);
    // The adjustment eases in as 1 - cos(zoom * pi / 2). At 0.5 that is 1 - 0.7071, so x is about
    // 10 + 8.79 = 18.79.
    EXPECT_NEAR(manual.LocalPosition().x, 10 + 30 * (1 - std::cos(0.25f * 3.14159265f)), 1e-4f);
}

TEST_F(SceneLayoutTest, AFaultyDescriptionIsRefusedWholeWithOneError)
{
    const auto bundleHas = [](const std::string& name) { return name == "sky.png"; };
    auto many = [](std::size_t n, const nlohmann::json& entry) { return nlohmann::json(std::vector(n, entry)); };
    // Used once, this leaves layer 0 as the sole valid index, so the object on layer 1 points past
    // the end.
    const nlohmann::json layer = { { "elements", nlohmann::json::array() } };
    const std::vector<std::pair<const char*, nlohmann::json>> faults {
        { "not an object", nlohmann::json::array() },
        { "no layers", { { "layers", nlohmann::json::array() } } },
        { "a text for a number", { { "layers", { layer } }, { "zoom_speed", "fast" } } },
        { "a huge number", { { "layers", { layer } }, { "zoom_speed", 1e300 } } },
        { "field of view 0", { { "layers", { layer } }, { "field_of_view", 0 } } },
        { "field of view 180", { { "layers", { layer } }, { "field_of_view", 180 } } },
        { "65 layers", { { "layers", many(65, layer) } } },
        { "257 objects", { { "layers", { layer } }, { "objects", many(257, nlohmann::json::object()) } } },
        { "65 outline points", { { "layers", { layer } }, { "objects", { { { "outline", many(65, { 1, 2 }) } } } } } },
        { "a sprite outside the bundle",
            { { "layers", { { { "elements", { { { "sprite", "../other/sky.png" } } } } } } } } },
        { "a sprite the bundle lacks", { { "layers", { { { "elements", { { { "sprite", "sun.png" } } } } } } } } },
        { "an object on a missing layer", { { "layers", { layer } }, { "objects", { { { "layer", 1 } } } } } },
    };
    for (const auto& [name, json] : faults) {
        // A fresh capture per case, so the single error counted belongs to this description.
        testsupport::LogCapture log;
        EXPECT_FALSE(PostcardSceneDescription::Parse(json, bundleHas).has_value()) << name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << name;
    }
    // Sits right at the limits that the faults above step over: 179 degrees against 180, and 64
    // outline points against 65.
    const nlohmann::json good
        = { { "field_of_view", 179 }, { "layers", { { { "elements", { { { "sprite", "sky.png" } } } } } } },
              { "objects", { { { "outline", many(64, { 1, 2 }) } } } } };
    const auto parsed = PostcardSceneDescription::Parse(good, bundleHas);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Objects.front().Outline.size(), 64u);
    EXPECT_EQ(PostcardSceneDescription::Placeholder().Layers.size(), 1u);
}

} // namespace
