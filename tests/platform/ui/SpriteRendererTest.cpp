#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/IWorldView.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

class SpriteRendererTest : public UiFixture {
protected:
    // One world unit is 100 pixels; the world origin is the screen centre (540, 960), y up.
    MatrixWorldView view { Matrix4x4::TRS({ 540, 960, 0 }, Quaternion::Identity(), { 100, 100, 1 }) };
    DrawList list;
    std::shared_ptr<Sprite> sprite = MakeSprite(64, 64, 64);

    void SetUp() override { SortingLayers::Define({ "Default", "Board", "Drag" }); }
    void TearDown() override { SortingLayers::Define({ "Default" }); }

    static std::shared_ptr<Sprite> MakeSprite(int width, int height, float pixelsPerUnit, SpriteBorder border = {})
    {
        auto made = Sprite::Create(std::make_shared<Texture>("icon", width, height), border);
        made->pixelsPerUnit = pixelsPerUnit;
        return made;
    }

    SpriteRenderer& MakeSpriteObject(const std::string& name, std::string layer, int order, Vector3 position = {})
    {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetLocalPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingLayerName = std::move(layer);
        renderer.sortingOrder = order;
        return renderer;
    }

    // Names of the elements in draw order, each once.
    std::vector<std::string> DrawOrder()
    {
        ui.BuildDrawList(list, &view);
        std::vector<std::string> names;
        for (const auto& command : list.commands) {
            if (names.empty() || names.back() != command.name)
                names.emplace_back(command.name);
        }
        return names;
    }

    std::vector<DrawVertex> Vertices(std::string_view name)
    {
        std::vector<DrawVertex> out;
        for (const DrawCommand* command : list.Find(name)) {
            for (std::uint32_t k = 0; k < command->indexCount; ++k)
                out.push_back(list.vertices.at(static_cast<std::size_t>(list.indices.at(command->firstIndex + k))));
        }
        return out;
    }
};

TEST_F(SpriteRendererTest, SpritesAndCanvasesSortTogetherByLayerThenOrder)
{
    Canvas& hud = MakeCanvas("HudCanvas", 0);
    MakeImage("Hud", hud.GetTransform(), { 0, 0 }, { 10, 10 });
    Canvas& popup = MakeCanvas("PopupCanvas", 5);
    popup.SetSortingLayerName("Drag");
    MakeImage("Popup", popup.GetTransform(), { 0, 0 }, { 10, 10 });
    SpriteRenderer& dragged = MakeSpriteObject("Dragged", "Board", 0);
    MakeSpriteObject("Item", "Board", 0);
    MakeSpriteObject("Background", "Board", -10);
    MakeSpriteObject("Floor", "Default", 0);
    MakeSpriteObject("Overlay", "Drag", 10);

    // Equal layer and order: sprites below canvases, and the later enabled sprite on top.
    EXPECT_EQ(DrawOrder(),
        (std::vector<std::string> { "Floor", "Hud", "Background", "Dragged", "Item", "Popup", "Overlay" }));

    // Picking an item up moves it to the drag layer, above the board and below higher drag orders.
    dragged.sortingLayerName = "Drag";
    EXPECT_EQ(DrawOrder(),
        (std::vector<std::string> { "Floor", "Hud", "Background", "Item", "Dragged", "Popup", "Overlay" }));

    // The sort keys travel with the commands.
    const DrawCommand& command = *list.Find("Dragged").at(0);
    EXPECT_EQ(command.sortingLayer, SortingLayers::Value("Drag"));
    EXPECT_EQ(command.sortingOrder, 0);

    // Disabled renderers and inactive objects are not drawn; without a world view no sprite is.
    dragged.SetEnabled(false);
    GameObject::Find("Item")->SetActive(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string> { "Floor", "Hud", "Background", "Popup", "Overlay" }));
    ui.BuildDrawList(list);
    EXPECT_TRUE(list.Find("Floor").empty());
    EXPECT_EQ(list.Find("Hud").size(), 1u);
}

TEST_F(SpriteRendererTest, GeometryFollowsTransformPivotFlipAndDrawMode)
{
    struct Case {
        const char* name;
        std::shared_ptr<Sprite> sprite;
        Vector3 position;
        float rotation;
        bool flipX, flipY;
        bool sliced;
        Vector2 size;
        std::set<float> xs, ys; // distinct screen columns and rows, y down
        Vector2 topLeftUv; // texture coordinates (v down) at the top-left corner on screen
        std::size_t quads;
    };
    auto pivoted = MakeSprite(64, 64, 64);
    pivoted->pivot = { 0, 0 };
    const std::vector<Case> cases {
        { "centred, one unit", sprite, { 0, 0, 0 }, 0, false, false, false, {}, { 490, 590 }, { 910, 1010 }, { 0, 0 },
            1 },
        { "moved by the transform", sprite, { 1, 2, 0 }, 0, false, false, false, {}, { 590, 690 }, { 710, 810 },
            { 0, 0 }, 1 },
        { "pixels per unit sets the size", MakeSprite(128, 64, 32), {}, 0, false, false, false, {}, { 340, 740 },
            { 860, 1060 }, { 0, 0 }, 1 },
        { "pivot at the bottom-left corner", pivoted, {}, 0, false, false, false, {}, { 540, 640 }, { 860, 960 },
            { 0, 0 }, 1 },
        { "flipped on x", sprite, {}, 0, true, false, false, {}, { 490, 590 }, { 910, 1010 }, { 1, 0 }, 1 },
        { "flipped on y", sprite, {}, 0, false, true, false, {}, { 490, 590 }, { 910, 1010 }, { 0, 1 }, 1 },
        // Flipping mirrors around the pivot, not around the middle.
        { "flipped with a corner pivot", pivoted, {}, 0, true, false, false, {}, { 440, 540 }, { 860, 960 }, { 1, 0 },
            1 },
        { "quarter turn", MakeSprite(128, 64, 64), {}, 90, false, false, false, {}, { 490, 590 }, { 860, 1060 },
            { 1, 0 }, 1 },
        // 16-pixel borders at 64 pixels per unit stay a quarter unit (25 pixels) wide.
        { "sliced to three by two units", MakeSprite(64, 64, 64, { 16, 16, 16, 16 }), {}, 0, false, false, true,
            { 3, 2 }, { 390, 415, 665, 690 }, { 860, 885, 1035, 1060 }, { 0, 0 }, 9 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer& renderer = MakeSpriteObject("Sprite", "Default", 0, c.position);
        renderer.sprite = c.sprite;
        renderer.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, c.rotation));
        renderer.flipX = c.flipX;
        renderer.flipY = c.flipY;
        if (c.sliced) {
            renderer.drawMode = SpriteRenderer::DrawMode::Sliced;
            renderer.size = c.size;
        }
        ui.BuildDrawList(list, &view);
        const auto vertices = Vertices("Sprite");
        ASSERT_EQ(vertices.size(), c.quads * 6);
        std::set<float> xs, ys;
        const DrawVertex* topLeft = &vertices[0];
        for (const auto& v : vertices) {
            xs.insert(std::round(v.x * 100) / 100);
            ys.insert(std::round(v.y * 100) / 100);
            if (v.x + v.y < topLeft->x + topLeft->y - 0.01f)
                topLeft = &v;
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);
        EXPECT_NEAR(topLeft->u, c.topLeftUv.x, 0.001f);
        EXPECT_NEAR(topLeft->v, c.topLeftUv.y, 0.001f);
        EXPECT_EQ(list.Find("Sprite").at(0)->texture, c.sprite->texture.get());
        Destroy(renderer.GetGameObject());
        loop.RunFrames(1, 1.0 / 60);
    }
}

TEST_F(SpriteRendererTest, NothingToDrawWithoutSpriteOrWhenTransparentOrScaledToZero)
{
    SpriteRenderer& renderer = MakeSpriteObject("Sprite", "Default", 0);
    renderer.sprite = nullptr;
    ui.BuildDrawList(list, &view);
    EXPECT_TRUE(list.Find("Sprite").empty());

    renderer.sprite = sprite;
    renderer.color = Color::White().WithAlpha(0);
    ui.BuildDrawList(list, &view);
    EXPECT_TRUE(list.Find("Sprite").empty());

    // A view hidden by a zero scale keeps its command but covers no pixels.
    renderer.color = Color::White();
    renderer.GetTransform().SetLocalScale({ 0, 0, 0 });
    ui.BuildDrawList(list, &view);
    ASSERT_EQ(list.Find("Sprite").size(), 1u);
    EXPECT_FLOAT_EQ(list.Find("Sprite")[0]->width, 0);
}

TEST_F(SpriteRendererTest, EachRendererGoesThroughTheCameraWhoseCullingRootHoldsIt)
{
    // Two worlds on one screen, as the board and the postcard scene: each camera sees only its own.
    auto makeWorld = [&](const std::string& name, float cameraX) -> Camera& {
        GameObject& root = GameObject::Create(name);
        GameObject& cameraObject = GameObject::Create(name + "Camera", &root.GetTransform());
        cameraObject.GetTransform().SetLocalPosition({ cameraX, 0, -10 });
        auto& camera = cameraObject.AddComponent<Camera>();
        camera.SetPixelSize(1080, 1920);
        camera.orthographicSize = 9.6f; // 100 pixels a unit
        camera.cullingRoot = &root.GetTransform();
        MakeSpriteObject(name + "Sprite", "Default", 0).GetTransform().SetParent(&root.GetTransform());
        return camera;
    };
    makeWorld("Board", 0);
    Camera& scene = makeWorld("Scene", 2);
    MakeSpriteObject("Loose", "Default", 0, { 1, 0, 0 });
    auto centreX = [&](std::string_view name) {
        const auto vertices = Vertices(name);
        float sum = 0;
        for (const auto& v : vertices)
            sum += v.x;
        return vertices.empty() ? -1.0f : sum / static_cast<float>(vertices.size());
    };
    ui.BuildDrawList(list, &view);
    EXPECT_NEAR(centreX("BoardSprite"), 540, 0.5f);
    EXPECT_NEAR(centreX("SceneSprite"), 340, 0.5f); // the scene camera looks 2 units to the right
    EXPECT_NEAR(centreX("Loose"), 640, 0.5f); // no camera holds it: the given world view

    // A disabled camera gives its world back to the given view.
    scene.SetEnabled(false);
    ui.BuildDrawList(list, &view);
    EXPECT_NEAR(centreX("SceneSprite"), 540, 0.5f);
}

} // namespace
} // namespace engine::testing
