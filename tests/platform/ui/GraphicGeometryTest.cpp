/*
 * Builds small canvases, has the UI turn them into a DrawList and checks the resulting triangles,
 * clip rectangles, colours and textures, along with pointer hits under a mask. Tests set up
 * graphics, call BuildDrawList and look up commands by object name, so names must be unique within
 * a build wherever one command is expected. Canvas positions count from the centre with y up,
 * while draw output is in screen pixels with y down and the centre at (540, 960). Tests that reuse
 * names destroy their objects and run a frame before the next case.
 */
#include "UiFixture.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace engine::testing {
namespace {

// Follows the command's index range and returns one vertex per index, so each run of three is a
// triangle and shared corners appear repeatedly. The at calls throw on an index outside the list
// instead of reading past its end.
std::vector<DrawVertex> TriangleVertices(const DrawList& list, const DrawCommand& command)
{
    std::vector<DrawVertex> out;
    for (std::uint32_t k = 0; k < command.indexCount; ++k)
        out.push_back(list.vertices.at(static_cast<std::size_t>(list.indices.at(command.firstIndex + k))));
    return out;
}

// Sums half the absolute cross product of two edges, so winding does not matter: (0, 0), (100, 0),
// (0, 60) gives 3000. Overlapping triangles count twice, which lets a comparison with the
// rectangle's area reveal them.
float TriangleArea(const std::vector<DrawVertex>& v)
{
    float area = 0;
    // Written as k + 2 < size because size - 2 would wrap around to a huge number for an empty
    // list.
    for (std::size_t k = 0; k + 2 < v.size(); k += 3) {
        area += std::abs((v[k + 1].x - v[k].x) * (v[k + 2].y - v[k].y) - (v[k + 2].x - v[k].x) * (v[k + 1].y - v[k].y))
            / 2;
    }
    return area;
}

// Rounds to thousandths so that nearly equal values merge and can be compared exactly with the
// expected sets: a third becomes 0.333. The member pointer picks the field, such as x or u.
std::set<float> Distinct(const std::vector<DrawVertex>& v, float DrawVertex::*field)
{
    std::set<float> out;
    for (const auto& vertex : v)
        out.insert(std::round(vertex.*field * 1000) / 1000);
    return out;
}

// A wrong count is reported without stopping, and if there is no command at all the at call then
// throws. The result points to the command itself, so use it before the list is built again.
const DrawCommand& Only(const DrawList& list, std::string_view name)
{
    const auto found = list.Find(name);
    EXPECT_EQ(found.size(), 1u) << name;
    return *found.at(0);
}

// One list serves every build in a test. BuildDrawList has to replace its contents, or commands
// from an earlier case would still be found under the same name.
class GraphicGeometryTest : public UiFixture {
protected:
    Canvas& canvas = MakeCanvas("Canvas");
    DrawList list;
};

// Borders keep their pixel size while the middle takes up the rest. At 100 wide the image runs
// from 490 to 590, so 10-pixel borders put the inner columns at 500 and 580, giving three columns
// by three rows.
TEST_F(GraphicGeometryTest, SlicedImageKeepsItsBordersAndStretchesTheMiddle)
{
    // A 30x30 texture with 10-pixel borders: the slices fall at a third and two thirds of it.
    auto sprite = Sprite::Create(std::make_shared<Texture>("frame", 30, 30), { 10, 10, 10, 10 });
    struct Case {
        const char* name;
        Vector2 size;
        std::size_t quads;
        std::set<float> xs; // screen columns, the image centred at x = 540
        std::set<float> us;
    };
    // At 20 by 20 the borders meet and only the four corners remain. At 10 wide the two borders
    // halve to 5 each, leaving two columns by three rows. All four u values still occur, because
    // the left slice ends at 0.333 where the right one begins at 0.667.
    const std::vector<Case> cases {
        { "wide", { 100, 60 }, 9, { 490, 500, 580, 590 }, { 0, 0.333f, 0.667f, 1 } },
        { "exactly the borders", { 20, 20 }, 4, { 530, 540, 550 }, { 0, 0.333f, 0.667f, 1 } },
        // Borders wider than the image shrink in proportion; the middle column disappears.
        { "narrower than the borders", { 10, 60 }, 6, { 535, 540, 545 }, { 0, 0.333f, 0.667f, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image& image = MakeImage("Sliced", canvas.GetTransform(), { 0, 0 }, c.size);
        image.sprite = sprite;
        image.type = Image::Type::Sliced;
        ui.BuildDrawList(list);
        const auto vertices = TriangleVertices(list, Only(list, "Sliced"));
        // A quad is two triangles, hence six indices.
        EXPECT_EQ(vertices.size(), c.quads * 6);
        EXPECT_EQ(Distinct(vertices, &DrawVertex::x), c.xs);
        EXPECT_EQ(Distinct(vertices, &DrawVertex::u), c.us);
        // The image's rectangle is covered exactly once.
        EXPECT_NEAR(TriangleArea(vertices), c.size.x * c.size.y, 0.01f);
        // The next case draws under the same name, so this image must be gone by then or Only
        // would find two.
        Destroy(image.GetGameObject());
        loop.RunFrames(1, 1.0 / 60);
    }
}

// With no borders to keep, one quad of six indices is enough, even though the type asks for
// slicing.
TEST_F(GraphicGeometryTest, SlicedWithoutBorderDrawsAsSimple)
{
    Image& image = MakeImage("Plain", canvas.GetTransform(), { 0, 0 }, { 100, 60 });
    image.sprite = Sprite::Create(std::make_shared<Texture>("plain", 30, 30));
    image.type = Image::Type::Sliced;
    ui.BuildDrawList(list);
    EXPECT_EQ(Only(list, "Plain").indexCount, 6u);
}

// Checks three things for each sweep: the area covered, that nothing leaves the rectangle, and on
// which side of the centre the fill lies. The area alone could not tell a wrong origin or
// direction from the right one.
TEST_F(GraphicGeometryTest, RadialFillCoversTheSweptShareOfTheRectangle)
{
    struct Case {
        const char* name;
        Vector2 size;
        float amount;
        int origin; // 0 bottom, 1 right, 2 top, 3 left
        bool clockwise;
        float share; // of the rectangle's area
        // Where the middle of the filled area lies from the centre, screen pixels y down (0: on the axis).
        int sideX, sideY;
    };
    // Clockwise from the top, a quarter fills the upper right: sideX is 1 and, as y runs down,
    // sideY is -1. An eighth of the square is the triangle from the centre to the top middle and
    // the corner, 50 * 50 / 2 = 1250 of 10000. In the wide rectangle a quarter turn covers one
    // quadrant, 100 * 50 of 20000.
    const std::vector<Case> cases {
        { "full", { 100, 100 }, 1, 2, true, 1, 0, 0 },
        { "half from the top, clockwise", { 100, 100 }, 0.5f, 2, true, 0.5f, 1, 0 },
        { "half from the top, counter-clockwise", { 100, 100 }, 0.5f, 2, false, 0.5f, -1, 0 },
        { "quarter from the top, clockwise", { 100, 100 }, 0.25f, 2, true, 0.25f, 1, -1 },
        { "quarter from the bottom, clockwise", { 100, 100 }, 0.25f, 0, true, 0.25f, -1, 1 },
        { "quarter from the right, clockwise", { 100, 100 }, 0.25f, 1, true, 0.25f, 1, 1 },
        { "quarter from the left, counter-clockwise", { 100, 100 }, 0.25f, 3, false, 0.25f, -1, 1 },
        { "eighth to the corner", { 100, 100 }, 0.125f, 2, true, 0.125f, 1, -1 },
        { "quarter of a wide rectangle", { 200, 100 }, 0.25f, 2, true, 0.25f, 1, -1 },
        { "above one is full", { 100, 100 }, 1.5f, 2, true, 1, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image& image = MakeImage("Ring", canvas.GetTransform(), { 0, 0 }, c.size);
        image.type = Image::Type::Filled;
        image.fillMethod = Image::FillMethod::Radial360;
        image.fillAmount = c.amount;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        ui.BuildDrawList(list);
        const auto vertices = TriangleVertices(list, Only(list, "Ring"));
        // The tolerance is one percent of the full rectangle, so it grows with the size of the
        // case.
        EXPECT_NEAR(TriangleArea(vertices), c.share * c.size.x * c.size.y, 0.01f * c.size.x * c.size.y);
        // Every vertex stays inside the rectangle.
        for (const auto& v : vertices) {
            EXPECT_GE(v.x, 540 - c.size.x / 2 - 0.01f);
            EXPECT_LE(v.x, 540 + c.size.x / 2 + 0.01f);
            EXPECT_GE(v.y, 960 - c.size.y / 2 - 0.01f);
            EXPECT_LE(v.y, 960 + c.size.y / 2 + 0.01f);
        }
        // Averages triangle corners, counting shared ones repeatedly, so this is not the true
        // centre of the area. It is good enough to tell the side, which is all that is compared.
        float cx = 0, cy = 0;
        for (const auto& v : vertices) {
            cx += v.x / static_cast<float>(vertices.size());
            cy += v.y / static_cast<float>(vertices.size());
        }
        // Within one pixel of the axis counts as on it, so rounding cannot push a symmetric fill
        // to one side.
        auto side = [](float d) { return d > 1 ? 1 : d < -1 ? -1 : 0; };
        EXPECT_EQ(side(cx - 540), c.sideX);
        EXPECT_EQ(side(cy - 960), c.sideY);
        Destroy(image.GetGameObject());
        loop.RunFrames(1, 1.0 / 60);
    }
}

// Adds up indices instead of calling Only, because both no command and a command without indices
// count as drawing nothing. A negative amount behaves like zero.
TEST_F(GraphicGeometryTest, EmptyFillDrawsNothing)
{
    Image& image = MakeImage("Ring", canvas.GetTransform());
    image.type = Image::Type::Filled;
    for (float amount : { 0.0f, -0.5f }) {
        image.fillAmount = amount;
        ui.BuildDrawList(list);
        std::uint32_t indices = 0;
        for (const DrawCommand* command : list.Find("Ring"))
            indices += command->indexCount;
        EXPECT_EQ(indices, 0u) << amount;
    }
}

// A mask clips what lies below it to its own screen rectangle, cut down further by any mask above
// it.
TEST_F(GraphicGeometryTest, RectMaskClipsItsSubtreeToItsScreenBounds)
{
    struct Case {
        const char* name;
        Vector2 outerPosition, outerSize;
        float outerRotation;
        bool inner; // a second mask inside the first
        Vector2 innerPosition, innerSize;
        ClipRect expected; // screen pixels, y down
    };
    // Moved by (100, 200), the centre is at (640, 760), as up means a smaller y, and the corner at
    // (540, 710). For nested masks, 440 to 640 meets 570 to 670 in 570 to 640, 70 wide. Where they
    // do not meet, the width is 0 rather than negative and x stays at the inner mask's left edge,
    // 815.
    const std::vector<Case> cases {
        { "one mask", { 0, 0 }, { 200, 100 }, 0, false, {}, {}, { 440, 910, 200, 100 } },
        { "moved up and right", { 100, 200 }, { 200, 100 }, 0, false, {}, {}, { 540, 710, 200, 100 } },
        { "nested masks meet", { 0, 0 }, { 200, 100 }, 0, true, { 80, 0 }, { 100, 40 }, { 570, 940, 70, 40 } },
        { "nested mask outside its parent", { 0, 0 }, { 200, 100 }, 0, true, { 300, 0 }, { 50, 50 },
            { 815, 935, 0, 50 } },
        // A rotated mask clips to the upright box around it.
        { "quarter turn", { 0, 0 }, { 200, 100 }, 90, false, {}, {}, { 490, 860, 100, 200 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& outer = MakeRect("Outer", canvas.GetTransform(), c.outerPosition, c.outerSize);
        outer.SetLocalRotation(Quaternion::Euler(0, 0, c.outerRotation));
        outer.GetGameObject().AddComponent<RectMask>();
        outer.GetGameObject().AddComponent<Image>();
        // Ends up as the innermost mask, so the clipped image hangs under one mask or two without
        // the checks having to differ.
        Transform* parent = &outer;
        if (c.inner) {
            RectTransform& inner = MakeRect("Inner", outer, c.innerPosition, c.innerSize);
            inner.GetGameObject().AddComponent<RectMask>();
            parent = &inner;
        }
        // Large enough to reach into the clip area of every case, including the empty one, so a
        // command exists whose clip can be read.
        MakeImage("Clipped", *parent, { 0, 0 }, { 1000, 1000 });
        MakeImage("Beside", canvas.GetTransform(), { 0, 0 }, { 10, 10 });
        ui.BuildDrawList(list);
        const DrawCommand& clipped = Only(list, "Clipped");
        EXPECT_TRUE(clipped.clipped);
        EXPECT_NEAR(clipped.clip.x, c.expected.x, 0.01f);
        EXPECT_NEAR(clipped.clip.y, c.expected.y, 0.01f);
        EXPECT_NEAR(clipped.clip.width, c.expected.width, 0.01f);
        EXPECT_NEAR(clipped.clip.height, c.expected.height, 0.01f);
        // The mask's own graphic and its siblings are not clipped by it.
        EXPECT_FALSE(Only(list, "Outer").clipped);
        EXPECT_FALSE(Only(list, "Beside").clipped);
        // Destroying Outer takes its masks and the clipped image along. Beside hangs directly
        // under the canvas and has to be removed separately.
        Destroy(outer.GetGameObject());
        Destroy(*GameObject::Find("Beside"));
        loop.RunFrames(1, 1.0 / 60);
    }
}

// Draw walks keep each object's canvas components between frames; changes must still show.
TEST_F(GraphicGeometryTest, ComponentsAddedOrRemovedAfterAFrameTakeEffect)
{
    RectTransform& panel = MakeRect("Panel", canvas.GetTransform(), { 0, 0 }, { 200, 100 });
    MakeImage("Child", panel, { 0, 0 }, { 1000, 1000 });
    // This first build lets the draw walk record a Panel without graphic, mask or group, so the
    // next one shows whether additions are noticed.
    ui.BuildDrawList(list);
    EXPECT_TRUE(list.Find("Panel").empty());
    EXPECT_FALSE(Only(list, "Child").clipped);

    // The three components show in different places: the image in Panel's own command, the mask in
    // the child's clip, and the group's alpha in the child's colour, 1 * 0.5.
    auto& image = panel.GetGameObject().AddComponent<Image>();
    auto& mask = panel.GetGameObject().AddComponent<RectMask>();
    auto& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    ui.BuildDrawList(list);
    EXPECT_EQ(Only(list, "Panel").indexCount, 6u);
    EXPECT_TRUE(Only(list, "Child").clipped);
    EXPECT_FLOAT_EQ(Only(list, "Child").color.a, 0.5f);

    Destroy(image);
    Destroy(mask);
    Destroy(group);
    // The frame lets the destructions take effect before the next build, which must then give the
    // same result as the first.
    loop.RunFrames(1, 1.0 / 60);
    ui.BuildDrawList(list);
    EXPECT_TRUE(list.Find("Panel").empty());
    EXPECT_FALSE(Only(list, "Child").clipped);
    EXPECT_FLOAT_EQ(Only(list, "Child").color.a, 1);
}

// The content is far larger than the mask and lies under all four probes, so only the mask can
// make a probe miss.
TEST_F(GraphicGeometryTest, RectMaskStopsThePointerOutsideIt)
{
    RectTransform& view = MakeRect("View", canvas.GetTransform(), { 0, 0 }, { 200, 100 });
    view.GetGameObject().AddComponent<RectMask>();
    MakeImage("Content", view, { 0, 0 }, { 1000, 1000 });
    struct Probe {
        Vector2 screen; // pixels, y up
        bool hits;
    };
    // The view covers x 440 to 640 and y 910 to 1010. The second probe lies 5 pixels inside its
    // corner, the third 5 past the right edge and the fourth 5 above the top.
    for (const Probe& probe : { Probe { { 540, 960 }, true }, Probe { { 635, 1005 }, true },
             Probe { { 645, 960 }, false }, Probe { { 540, 1015 }, false } }) {
        const auto hits = ui.RaycastAll(probe.screen);
        // Looks for the content among all hits, so other objects under the pointer and the order
        // of the results do not matter.
        const bool hitContent = std::any_of(
            hits.begin(), hits.end(), [](const RaycastResult& r) { return r.gameObject->Name() == "Content"; });
        EXPECT_EQ(hitContent, probe.hits) << probe.screen.x << "," << probe.screen.y;
    }
}

// The outline is eight tinted copies of the image's shape, shifted by the outline width and drawn
// before the image, which therefore covers their middle.
TEST_F(GraphicGeometryTest, OutlinedImageDrawsItsSilhouetteAroundAndBehindIt)
{
    auto texture = std::make_shared<Texture>("portrait", 4, 4);
    texture->SetPixel(1, 1, 0x20406080);
    Image& image = MakeImage("Portrait", canvas.GetTransform(), { 0, 0 }, { 100, 100 });
    image.sprite = Sprite::Create(texture);
    const Material shared("Portrait");
    // The image gets its own copy, so enabling the outline keyword leaves the shared material as
    // it was, which is checked below.
    image.material = Material::Instantiate(shared);
    image.material->outlineColor = Color::FromRgba32(0xffcc00ff);
    image.material->outlineWidth = 5;

    image.material->EnableKeyword(Material::OutlineKeyword);
    EXPECT_FALSE(shared.IsKeywordEnabled(Material::OutlineKeyword));
    ui.BuildDrawList(list);
    const auto commands = list.Find("Portrait");
    // Fatal, because the code below indexes up to commands[8].
    ASSERT_EQ(commands.size(), 9u);
    std::set<float> xs;
    for (std::size_t k = 0; k < 8; ++k) {
        ASSERT_NE(commands[k]->texture, texture.get());
        // The copies use a separate white texture that keeps only the alpha of each pixel:
        // 0x20406080 becomes 0xffffff80, and the untouched pixel stays fully transparent. White
        // lets the command's colour give the outline its exact tint.
        EXPECT_EQ(commands[k]->texture->Pixel(1, 1), 0xffffff80u);
        EXPECT_EQ(commands[k]->texture->Pixel(0, 0), 0xffffff00u);
        EXPECT_EQ(commands[k]->color.ToRgba32(), 0xffcc00ffu);
        // Straight copies move by 5 and diagonal ones by 5 * 0.707 = 3.54 along each axis, so the
        // centres round to 535, 536, 544 and 545, with 540 for those above and below.
        xs.insert(std::round(commands[k]->centerX));
    }
    // Copies left, right and straight above or below the image; the image itself comes last.
    EXPECT_EQ(xs, (std::set<float> { 535, 536, 540, 544, 545 }));
    EXPECT_EQ(commands[8]->texture, texture.get());
    EXPECT_FLOAT_EQ(commands[8]->centerX, 540);

    // The keyword alone decides: width and colour are still set, yet only the image itself is
    // drawn.
    image.material->DisableKeyword(Material::OutlineKeyword);
    ui.BuildDrawList(list);
    EXPECT_EQ(list.Find("Portrait").size(), 1u);
}

// A graphic wholly outside its mask draws nothing; one that reaches in, by its rect or by its
// outline, still draws, and without a mask nothing is left out.
TEST_F(GraphicGeometryTest, AMaskLeavesOutWhatLiesWhollyOutsideIt)
{
    // The view spans x -100..100 and y -50..50 around the screen's centre.
    RectTransform& view = MakeRect("View", canvas.GetTransform(), { 0, 0 }, { 200, 100 });
    view.GetGameObject().AddComponent<RectMask>();
    // Gives the image its own material instance, so turning on the outline affects that image
    // alone.
    auto outlined = [](Image& image) -> Image& {
        image.sprite = Sprite::Create(std::make_shared<Texture>("square", 4, 4));
        image.material = Material::Instantiate(Material("Outlined"));
        image.material->outlineWidth = 10;
        image.material->EnableKeyword(Material::OutlineKeyword);
        return image;
    };
    struct Case {
        const char* name;
        Vector2 position;
        bool outline;
        std::size_t commands;
    };
    // "Straddling" spans 70 to 170 and crosses the edge at 100, while "Right" starts at 110.
    // "OutlineReachesIn" starts at 105, but its outline of 10 extends to 95, so all eight copies
    // and the image are drawn. "OutlineOutside" reaches only 140.
    const std::vector<Case> cases {
        { "Inside", { 0, 0 }, false, 1 },
        { "Straddling", { 120, 0 }, false, 1 },
        { "Right", { 160, 0 }, false, 0 },
        { "Below", { 0, -110 }, false, 0 },
        // Its rect ends 5 past the edge; its outline reaches 5 back in.
        { "OutlineReachesIn", { 155, 0 }, true, 9 },
        { "OutlineOutside", { 200, 0 }, true, 0 },
    };
    for (const auto& c : cases) {
        Image& image = MakeImage(c.name, view, c.position, { 100, 100 });
        if (c.outline)
            outlined(image);
    }
    // Far to the side but under no mask, so it must still produce its command.
    MakeImage("Unmasked", canvas.GetTransform(), { 2000, 0 }, { 100, 100 });
    ui.BuildDrawList(list);
    for (const auto& c : cases)
        EXPECT_EQ(list.Find(c.name).size(), c.commands) << c.name;
    EXPECT_EQ(list.Find("Unmasked").size(), 1u);

    // Scrolled into view, a left-out graphic draws again.
    static_cast<RectTransform&>(GameObject::Find("Right")->GetTransform()).SetAnchoredPosition({ 20, 0 });
    // Now spanning -30 to 70, the graphic lies within the view's width, and the new build must
    // judge it by its current position.
    ui.BuildDrawList(list);
    EXPECT_EQ(list.Find("Right").size(), 1u);
}

} // namespace
} // namespace engine::testing
