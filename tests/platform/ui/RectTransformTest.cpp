/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle, first through
 * the static ResolveRect with plain numbers, then through layout passes of the fixture's UISystem.
 * The fixture tests build rects under a canvas, change a property, call ui.Layout() and only then
 * read sizes and positions, because a setter's effect on the resolved geometry is checked after
 * that call. Layout's return value tells whether there was work to do, which lets the tests catch
 * both missed and needless passes.
 */
#include "UiFixture.h"

#include "platform/ui/LayoutGroup.h"

#include <vector>

namespace engine::testing {
namespace {

struct AnchorCase {
    const char* name;
    // Size is (anchorMax - anchorMin) * parent size + sizeDelta, so sizeDelta is the whole size
    // when the anchors coincide and a difference from the parent when they spread.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // With the pivot as origin, x is -pivot.x * width and y is -pivot.y * height: pivot (.25,.75)
    // on a 100x40 rect gives (-25,-30).
    Rect expectedRect; // relative to the pivot
    Vector2 expectedPosition; // pivot in the parent's space
};

TEST(RectTransformResolve, EdgesAreOffsetPlusAnchorTimesParentSize)
{
    // Parent 400x200 with its pivot in the centre: its rect runs from (-200,-100) to (200,100).
    const Rect parent { -200, -100, 400, 200 };
    // The inset row traced: full stretch gives 400x200, the delta of -30 leaves 370x170, and half
    // of that puts the rect at (-185,-85). With the pivot moved to (5,5) the left edge lies at
    // -180 and the right at 190, so 20 units are free on the left and 10 on the right.
    const std::vector<AnchorCase> cases {
        { "centred fixed size", { .5f, .5f }, { .5f, .5f }, { .5f, .5f }, { 0, 0 }, { 100, 50 }, { -50, -25, 100, 50 },
            { 0, 0 } },
        { "moved by anchored position", { .5f, .5f }, { .5f, .5f }, { .5f, .5f }, { 30, -20 }, { 100, 50 },
            { -50, -25, 100, 50 }, { 30, -20 } },
        { "bottom-left anchor, pivot corner", { 0, 0 }, { 0, 0 }, { 0, 0 }, { 10, 20 }, { 100, 50 }, { 0, 0, 100, 50 },
            { -190, -80 } },
        { "top-right anchor, pivot corner", { 1, 1 }, { 1, 1 }, { 1, 1 }, { -10, -20 }, { 100, 50 },
            { -100, -50, 100, 50 }, { 190, 80 } },
        { "full stretch", { 0, 0 }, { 1, 1 }, { .5f, .5f }, { 0, 0 }, { 0, 0 }, { -200, -100, 400, 200 }, { 0, 0 } },
        { "stretch with insets 10/20", { 0, 0 }, { 1, 1 }, { .5f, .5f }, { 5, 5 }, { -30, -30 },
            { -185, -85, 370, 170 }, { 5, 5 } },
        { "horizontal stretch, top strip", { 0, 1 }, { 1, 1 }, { .5f, 1 }, { 0, 0 }, { 0, 40 }, { -200, -40, 400, 40 },
            { 0, 100 } },
        { "quarter anchors", { .25f, .25f }, { .75f, .75f }, { .5f, .5f }, { 0, 0 }, { 0, 0 }, { -100, -50, 200, 100 },
            { 0, 0 } },
        { "pivot off centre", { .5f, .5f }, { .5f, .5f }, { .25f, .75f }, { 0, 0 }, { 100, 40 }, { -25, -30, 100, 40 },
            { 0, 0 } },
        { "negative size from stretch", { .5f, 0 }, { .5f, 1 }, { .5f, .5f }, { 0, 0 }, { 20, -50 },
            { -10, -75, 20, 150 }, { 0, 0 } },
    };
    for (const auto& c : cases) {
        // The EXPECT checks don't stop the loop, so the row's name is what tells several failures
        // apart.
        SCOPED_TRACE(c.name);
        Vector2 position;
        // The rect comes back relative to the pivot, and the pivot's place in the parent's space
        // through the last argument.
        const Rect rect = RectTransform::ResolveRect(
            c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta, parent, &position);
        EXPECT_FLOAT_EQ(rect.x, c.expectedRect.x);
        EXPECT_FLOAT_EQ(rect.y, c.expectedRect.y);
        EXPECT_FLOAT_EQ(rect.width, c.expectedRect.width);
        EXPECT_FLOAT_EQ(rect.height, c.expectedRect.height);
        EXPECT_FLOAT_EQ(position.x, c.expectedPosition.x);
        EXPECT_FLOAT_EQ(position.y, c.expectedPosition.y);
    }
}

class RectTransformTest : public UiFixture { };

TEST_F(RectTransformTest, OffsetsRoundTripAndLayoutRunsOncePerChange)
{
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas.GetTransform());
    panel.SetAnchors({ 0, 0 }, { 1, 1 });
    panel.SetOffsetMin({ 10, 20 });
    panel.SetOffsetMax({ -30, -40 });
    EXPECT_FLOAT_EQ(panel.OffsetMin().x, 10);
    EXPECT_FLOAT_EQ(panel.OffsetMin().y, 20);
    EXPECT_FLOAT_EQ(panel.OffsetMax().x, -30);
    EXPECT_FLOAT_EQ(panel.OffsetMax().y, -40);

    EXPECT_TRUE(ui.Layout());
    // Stretched anchors start from the full 1080x1920; offsets 10 and -30 take 40 off the width,
    // 20 and -40 take 60 off the height.
    EXPECT_FLOAT_EQ(panel.Size().x, 1080 - 40);
    EXPECT_FLOAT_EQ(panel.Size().y, 1920 - 60);
    // Nothing changed: no second pass.
    EXPECT_FALSE(ui.Layout());
    // Read after the idle call, so the later passes + 1 also proves that writing an equal offset
    // started no pass.
    const auto passes = ui.LayoutPassCount();
    panel.SetOffsetMin({ 10, 20 }); // same value
    EXPECT_FALSE(ui.Layout());
    panel.SetOffsetMin({ 0, 0 });
    EXPECT_TRUE(ui.Layout());
    EXPECT_EQ(ui.LayoutPassCount(), passes + 1);
    // Only the left inset went away; the right one of 30 still counts.
    EXPECT_FLOAT_EQ(panel.Size().x, 1080 - 30);
}

TEST_F(RectTransformTest, CanvasScalerFitsTheReferenceResolution)
{
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& full = MakeRect("Full", canvas.GetTransform());
    full.Stretch();
    ui.SetScreen({ 540, 960, 160 });
    ui.Layout();
    // 540 / 1080 is 0.5, and the canvas keeps its size in reference units: 540 / 0.5 is 1080 wide
    // and 960 / 0.5 is 1920 high.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(full.Size().x, 1080);
    EXPECT_FLOAT_EQ(full.Size().y, 1920);
    // A screen taller than 9:16 keeps the width and grows the canvas height.
    ui.SetScreen({ 1080, 2340, 160 });
    ui.Layout();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    EXPECT_FLOAT_EQ(full.Size().y, 2340);
    Vector3 corners[4];
    // Corner 0 and corner 2 are opposite: the full-screen rect runs from the origin to (1080,2340)
    // in world space.
    full.GetWorldCorners(corners);
    EXPECT_FLOAT_EQ(corners[0].x, 0);
    EXPECT_FLOAT_EQ(corners[0].y, 0);
    EXPECT_FLOAT_EQ(corners[2].x, 1080);
    EXPECT_FLOAT_EQ(corners[2].y, 2340);
}

TEST_F(RectTransformTest, ReparentingMarksTheRectDirty)
{
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& small = MakeRect("Small", canvas.GetTransform(), { 0, 0 }, { 200, 200 });
    RectTransform& child = MakeRect("Child", canvas.GetTransform());
    child.Stretch();
    ui.Layout();
    EXPECT_FLOAT_EQ(child.Size().x, 1080);
    child.SetParent(&small, false);
    ui.Layout();
    // Stretching leaves no size of its own, so the width is the new parent's 200; if reparenting
    // didn't mark the child, the old 1080 would remain.
    EXPECT_FLOAT_EQ(child.Size().x, 200);
}

// A move alone (an animation's) is resolved without the whole pass, yet lands where the whole pass
// would put it: its subtree follows, a layout group still places its children, and a move under
// an inactive parent or of a destroyed rect waits or goes.
TEST_F(RectTransformTest, AMovedRectLandsWhereAWholePassWouldPutIt)
{
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas.GetTransform(), { 0, 0 }, { 400, 400 });
    RectTransform& card = MakeRect("Card", panel, { 0, 0 }, { 100, 100 });
    RectTransform& badge = MakeRect("Badge", card, { 10, 0 }, { 20, 20 });
    RectTransform& row = MakeRect("Row", canvas.GetTransform(), { 0, -600 }, { 600, 100 });
    row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    RectTransform& placed = MakeRect("Placed", row, { 0, 0 }, { 100, 100 });
    MakeRect("Second", row, { 0, 0 }, { 100, 100 });
    ui.Layout();
    // Taken after the first pass, so this is the place the layout group chose, not the anchored
    // position given to MakeRect.
    const Vector3 placedAt = placed.Position();

    card.SetAnchoredPosition({ 30, 40 });
    // Both moves are pending for the same Layout call: the card's must stick, while the row's
    // group must win over this one.
    placed.SetAnchoredPosition({ 300, 300 });
    EXPECT_TRUE(ui.Layout());
    EXPECT_FLOAT_EQ(card.Position().x, 540 + 30);
    EXPECT_FLOAT_EQ(card.Position().y, 960 + 40);
    // The badge was not touched itself: its own 10 plus the card's 30 puts it 40 right of the
    // centre.
    EXPECT_FLOAT_EQ(badge.Position().x, 540 + 40);
    EXPECT_FLOAT_EQ(placed.Position().x, placedAt.x);
    EXPECT_FLOAT_EQ(placed.Position().y, placedAt.y);
    EXPECT_FALSE(ui.Layout());

    panel.GetGameObject().SetActive(false);
    ui.Layout();
    card.SetAnchoredPosition({ -50, 0 });
    // This pass runs while the card's parent is inactive and must not lose the move; it shows up
    // at 540 - 50 = 490 once the panel is active again.
    ui.Layout();
    panel.GetGameObject().SetActive(true);
    ui.Layout();
    EXPECT_FLOAT_EQ(card.Position().x, 540 - 50);

    card.SetAnchoredPosition({ 0, 0 });
    // The card is destroyed with a move still pending, and a frame runs so that it is gone before
    // Layout handles what was waiting.
    Destroy(card.GetGameObject());
    loop.RunFrames(1, 1.0 / 60);
    ui.Layout();
    EXPECT_EQ(GameObject::Find("Card"), nullptr);
}

} // namespace
} // namespace engine::testing
