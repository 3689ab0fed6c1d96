/*
 * Checks how layout groups place and size the children of a 500 by 300 panel. Each test adds a
 * group to the panel, creates children, runs ui.Layout() and compares the resulting edges and
 * sizes with sums worked out by hand. Changes made after a pass, such as a smaller panel or extra
 * children, are checked after another pass. Positions are converted to distances from the panel's
 * top-left corner, so the expected numbers read in layout order.
 */
#include "UiFixture.h"

#include "platform/ui/LayoutGroup.h"

namespace engine::testing {
namespace {

class LayoutGroupTest : public UiFixture {
protected:
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;

    void SetUp() override
    {
        canvas = &MakeCanvas("Canvas");
        panel = &MakeRect("Panel", canvas->GetTransform(), { 0, 0 }, { 500, 300 });
    }

    // The default flexible width of -1 leaves the child without a claim on extra space, as the
    // "Fixed" child shows.
    RectTransform& Child(const std::string& name, float preferredWidth, float preferredHeight, float flexibleWidth = -1)
    {
        RectTransform& rect = MakeRect(name, *panel);
        auto& element = rect.GetGameObject().AddComponent<LayoutElement>();
        element.preferredWidth = preferredWidth;
        element.preferredHeight = preferredHeight;
        element.flexibleWidth = flexibleWidth;
        return rect;
    }

    // Left and top edges relative to the panel's top-left corner, y down.
    static Vector2 TopLeftIn(const RectTransform& child, const RectTransform& parent)
    {
        // LocalPosition is where the pivot lies, and the rect's edges are relative to that pivot.
        // With centred pivots, a 180-wide child in the middle of the panel gives 0 - 90 + 250 =
        // 160 from the left. The vertical difference is taken from the top edges, which turns y
        // downwards.
        const Vector3 p = child.LocalPosition();
        const Rect r = child.GetRect();
        const Rect pr = parent.GetRect();
        return { p.x + r.x - pr.x, pr.YMax() - (p.y + r.YMax()) };
    }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenWithPaddingAndSpacing)
{
    auto& group = panel->GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The two 10s are the sides, 20 is the top and 0 the bottom.
    group.padding = { 10, 10, 20, 0 };
    group.spacing = 5;
    group.childForceExpandWidth = true;
    RectTransform& a = Child("A", 100, 40);
    RectTransform& b = Child("B", 100, 60);
    GameObject& hidden = Child("Hidden", 100, 500).GetGameObject();
    hidden.SetActive(false);
    RectTransform& c = Child("C", 100, 30);
    ui.Layout();

    // Each top edge is the previous one plus that child's height and the spacing: 20, then 20 + 40
    // + 5 = 65, then 65 + 60 + 5 = 130.
    EXPECT_FLOAT_EQ(TopLeftIn(a, *panel).y, 20);
    EXPECT_FLOAT_EQ(TopLeftIn(b, *panel).y, 65);
    EXPECT_FLOAT_EQ(TopLeftIn(c, *panel).y, 130); // the inactive child takes no space
    for (auto* child : { &a, &b, &c }) {
        EXPECT_FLOAT_EQ(TopLeftIn(*child, *panel).x, 10);
        // Forced expansion overrides the preferred 100: 500 less 10 on either side.
        EXPECT_FLOAT_EQ(child->Size().x, 480);
    }
    EXPECT_FLOAT_EQ(b.Size().y, 60);
    // Axis 1 is the vertical one. The hidden child adds neither its 500 nor a spacing.
    const LayoutSizes height = GetLayoutSizes(*panel, 1);
    EXPECT_FLOAT_EQ(height.preferred, 20 + 40 + 5 + 60 + 5 + 30);
}

TEST_F(LayoutGroupTest, HorizontalGroupGivesExtraSpaceToFlexibleChildren)
{
    auto& group = panel->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childAlignment = ChildAlignment::MiddleLeft;
    RectTransform& fixed = Child("Fixed", 100, 50);
    RectTransform& one = Child("One", 50, 50, 1);
    RectTransform& three = Child("Three", 50, 50, 3);
    ui.Layout();
    // 500 - (100 + 50 + 50 + 2 x 10) = 280 extra, split 1:3.
    EXPECT_FLOAT_EQ(fixed.Size().x, 100);
    EXPECT_FLOAT_EQ(one.Size().x, 50 + 70);
    EXPECT_FLOAT_EQ(three.Size().x, 50 + 210);
    EXPECT_FLOAT_EQ(TopLeftIn(three, *panel).x, 100 + 10 + 120 + 10);
    EXPECT_FLOAT_EQ(TopLeftIn(fixed, *panel).y, (300 - 50) / 2.0f);

    // Too little room: children shrink from preferred towards min together.
    panel->SetSizeDelta({ 100, 300 });
    fixed.GetGameObject().GetComponent<LayoutElement>()->minWidth = 50;
    ui.Layout();
    EXPECT_LT(fixed.Size().x, 100);
    // After 20 of spacing, 80 units remain for children that prefer 200 in total, so this one must
    // give way, but not below its minimum of 50.
    EXPECT_GE(fixed.Size().x, 50);
}

// A child added after a layout and not sized by the group keeps its own size, not the default
// rect it has before its first layout.
TEST_F(LayoutGroupTest, AChildTheGroupDoesNotSizeKeepsItsOwnSizeFromItsFirstLayout)
{
    auto& group = panel->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // The group now positions its children but leaves their width and height alone.
    group.childControlWidth = false;
    group.childControlHeight = false;
    group.childAlignment = ChildAlignment::MiddleCenter;
    // Runs while the group is still empty, so the tile below joins a panel that has already been
    // laid out.
    ui.Layout();
    RectTransform& tile = MakeRect("Tile", *panel, { 0, 0 }, { 180, 160 });
    ui.Layout();
    EXPECT_FLOAT_EQ(tile.Size().x, 180);
    EXPECT_FLOAT_EQ(tile.Size().y, 160);
    EXPECT_FLOAT_EQ(TopLeftIn(tile, *panel).x, (500 - 180) / 2.0f);
    EXPECT_FLOAT_EQ(TopLeftIn(tile, *panel).y, (300 - 160) / 2.0f);
}

TEST_F(LayoutGroupTest, GridFillsRowsAndContentSizeFitterGrowsToFit)
{
    auto& grid = panel->GetGameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = { 100, 80 };
    grid.spacing = { 10, 20 };
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    auto& fitter = panel->GetGameObject().AddComponent<ContentSizeFitter>();
    // The panel's own height now follows the grid's preferred height instead of staying at 300.
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&MakeRect("Cell" + std::to_string(i), *panel));
    ui.Layout();

    // Seven cells in three columns need three rows, the last holding one cell.
    EXPECT_FLOAT_EQ(panel->Size().y, 3 * 80 + 2 * 20);
    EXPECT_FLOAT_EQ(TopLeftIn(*cells[0], *panel).x, 0);
    // Two cells of 100 and two gaps of 10 lie to the left; in the next line, one row of 80 and a
    // gap of 20 lie above.
    EXPECT_FLOAT_EQ(TopLeftIn(*cells[2], *panel).x, 220);
    EXPECT_FLOAT_EQ(TopLeftIn(*cells[3], *panel).y, 100);
    EXPECT_FLOAT_EQ(TopLeftIn(*cells[6], *panel).y, 200);
    // The width comes from cellSize, since the cells were made without a size.
    EXPECT_FLOAT_EQ(cells[6]->Size().x, 100);

    // A new child grows the content on the next pass.
    for (int i = 7; i < 10; ++i)
        MakeRect("Cell" + std::to_string(i), *panel);
    ui.Layout();
    // Ten cells need a fourth row, which raises the height from 280 to 380.
    EXPECT_FLOAT_EQ(panel->Size().y, 4 * 80 + 3 * 20);
}

} // namespace
} // namespace engine::testing
