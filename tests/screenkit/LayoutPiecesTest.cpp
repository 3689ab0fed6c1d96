/*
 * Checks three separate pieces: a grid that counts and places its cells, a keyed state that
 * switches objects and plays clips, and a ring whose fill follows a progress value. The grid tests
 * build their scene with MakeGrid and read results after ui.Layout(), which does the arranging.
 * The state test runs frames instead, because a switch with a player waits for its clips.
 */
#include "screenkit/CircleProgressbar.h"
#include "screenkit/OrvaniGridLayout.h"
#include "screenkit/UIState.h"

#include "../platform/ui/UiFixture.h"
#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumvale {
namespace {

class LayoutPiecesTest : public engine::testing::UiFixture {
protected:
    // Each call makes a new canvas with one grid on it, so a test that calls this in a loop has to
    // destroy the canvas itself.
    OrvaniGridLayout& MakeGrid(engine::Vector2 size, int children)
    {
        engine::Canvas& canvas = MakeCanvas("Canvas");
        auto& rect = MakeRect("Grid", canvas.GetTransform(), { 0, 0 }, size);
        auto& grid = rect.GetGameObject().AddComponent<OrvaniGridLayout>();
        for (int i = 0; i < children; ++i)
            MakeRect("Cell" + std::to_string(i), rect);
        return grid;
    }
};

TEST_F(LayoutPiecesTest, GridCountsColumnsAndRowsByFitAndShape)
{
    struct Case {
        engine::Vector2 size;
        int children;
        OrvaniGridLayout::FitType fit;
        int constraint;
        int columns, rows;
    };
    using F = OrvaniGridLayout::FitType;
    // Swapping width and height swaps columns and rows: 5 children take 3 x 2 or 2 x 3, with one
    // place free. 7 children in 3 fixed columns need ceil(7 / 3) = 3 rows. A fixed row count of 0
    // works as 1, and a grid without children still counts as 1 x 1.
    for (const Case& c : {
             Case { { 600, 300 }, 5, F::Flexible, 1, 3, 2 },
             Case { { 300, 600 }, 5, F::Flexible, 1, 2, 3 },
             Case { { 300, 300 }, 7, F::FixedColumnCount, 3, 3, 3 },
             Case { { 300, 300 }, 7, F::FixedRowCount, 0, 7, 1 },
             Case { { 300, 300 }, 0, F::Flexible, 1, 1, 1 },
         }) {
        auto& grid = MakeGrid(c.size, c.children);
        grid.fitType = c.fit;
        grid.constraintCount = c.constraint;
        ui.Layout();
        int columns = 0, rows = 0;
        grid.GridSize(columns, rows);
        EXPECT_EQ(columns, c.columns) << c.children << " in " << c.size.x << "x" << c.size.y;
        EXPECT_EQ(rows, c.rows) << c.children << " in " << c.size.x << "x" << c.size.y;
        // The grid's parent is the canvas. The frame after it lets the destruction finish before
        // the next case builds its own.
        engine::Destroy(grid.GetGameObject().GetTransform().Parent()->GetGameObject());
        loop.RunFrames(1, 1.0 / 60);
    }
}

TEST_F(LayoutPiecesTest, GridFromTheLowerRightFillsLeftwardsThenUpwards)
{
    auto& grid = MakeGrid({ 300, 200 }, 7);
    grid.fitType = OrvaniGridLayout::FitType::FixedColumnCount;
    grid.constraintCount = 3;
    grid.startCorner = OrvaniGridLayout::Corner::LowerRight;
    ui.Layout();
    // 7 children in 3 columns make 3 rows, so a cell is 300 / 3 wide and 200 / 3 high.
    EXPECT_FLOAT_EQ(grid.cellSize.x, 100);
    EXPECT_NEAR(grid.cellSize.y, 200.0f / 3, 1e-3f);
    auto& transform = grid.GetTransform();
    const auto cell = [&](std::size_t i) -> engine::Transform& { return transform.GetChild(i); };
    // Local rects are centred on the grid: the bottom-right cell is at (+100, about -66.7).
    EXPECT_NEAR(cell(0).LocalPosition().x, 100, 1e-3f);
    EXPECT_NEAR(cell(0).LocalPosition().y, -200.0f / 3, 1e-3f);
    // Cell 1 is one width to the left, 100 - 100 = 0. Cell 3 opens the second row, one height up,
    // and cell 6 the third, back at the right edge.
    EXPECT_NEAR(cell(1).LocalPosition().x, 0, 1e-3f);
    EXPECT_NEAR(cell(3).LocalPosition().y, 0, 1e-3f);
    EXPECT_NEAR(cell(6).LocalPosition().x, 100, 1e-3f) << "the last row holds one child";
    EXPECT_NEAR(cell(6).LocalPosition().y, 200.0f / 3, 1e-3f);
}

TEST_F(LayoutPiecesTest, UIStateSwitchesObjectsOnceAndANewerSwitchSkipsTheOlderInClip)
{
    auto& on = engine::GameObject::Create("On");
    auto& off = engine::GameObject::Create("Off");
    UIState<std::string> state;
    // Keys and values belong together by index.
    state.keys = { "on", "off" };
    state.values = { UIStateState { { &on }, kittest::Clip("OnIn", 0.5f), kittest::Clip("OnOut", 0.5f) },
        UIStateState { { &off }, kittest::Clip("OffIn", 0.5f), kittest::Clip("OffOut", 0.5f) } };
    int calls = 0;
    // Without a player there is nothing to wait for: objects and callback are done when the call
    // returns. Asking for the current state again does neither.
    state.SetState("off", nullptr, [&] { ++calls; });
    state.SetState("off", nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    state.SetState("none", nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "a key not listed switches nothing";

    auto& player = engine::GameObject::Create("Player").AddComponent<engine::Animation>();
    std::vector<std::string> done;
    state.SetState("on", &player, [&] { done.push_back("on"); });
    EXPECT_TRUE(player.IsPlaying("OffOut")) << "'none' switched nothing, so 'off' is the state left";
    // Starts while the first switch is still waiting for its out clip, which makes that switch the
    // older one.
    state.SetState("off", &player, [&] { done.push_back("off"); });
    // Each clip waits ceil(0.5 s) + 10 ms.
    loop.RunFrames(150, 1.0 / 60);
    // 150 frames are 2.5 s, enough for an out and an in clip of 1.01 s each.
    EXPECT_EQ(done, (std::vector<std::string> { "on", "off" })) << "the older sequence still calls back";
    EXPECT_FALSE(player.HasClip("OnIn")) << "the older sequence's in clip never played";
}

TEST_F(LayoutPiecesTest, CircleProgressbarDrivesTheRadialFill)
{
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& ring = MakeImage("Ring", canvas.GetTransform());
    ring.type = engine::Image::Type::Filled;
    // The bar is not told which image to fill; it works on the one on its own object.
    auto& bar = ring.GetGameObject().AddComponent<CircleProgressbar>();
    bar.SetProgress(0.25f);
    EXPECT_FLOAT_EQ(ring.fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(bar.Progress(), 0.25f);
}

} // namespace
} // namespace lumvale
