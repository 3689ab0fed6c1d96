// The board as a person sees it on a 540 x 960 screen, drawn offscreen: checkerboard cells, locked
// cells, an immovable item under its lock, a bubbled item, a producer ring and the selection.
#include "BoardViewFixture.h"

#include "hud/BoardViewTemplates.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/ui/Canvas.h"
#include "support/golden/GoldenImage.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace hudtest;

class BoardScreenshotRenderTest : public BoardViewFixture {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
        // As on the main canvas: canvas units scaled to the screen, so the board fits.
        canvas->GetGameObject().AddComponent<engine::CanvasScaler>();
        engine::UISystem::NotifyLayoutChanged();
        ui.Layout();
    }
};

TEST_F(BoardScreenshotRenderTest, TheBoardMatchesTheGoldenImage)
{
    for (std::int32_t x = 0; x < 7; ++x)
        world.boardLogic.GetBoard().SetLockState(x, 8, true);
    world.boardLogic.GetBoard().SetLockState(0, 7, true);
    world.Place("stone_1", { 1, 7 }, { "immovable" });
    world.Place("berry_1", { 4, 5 }, { "bubble" });
    Start({ { "flower_1", { 2, 4 } }, { "flower_1", { 3, 4 } }, { "flower_2", { 0, 0 } }, { "flower_3", { 6, 0 } },
        { "tree_1", { 3, 2 } }, { "stone_2", { 5, 7 } } });
    // A ring at three quarters over the producer.
    auto* producer = SlotAt({ 3, 2 }).ItemPresenter();
    auto& ring = boardtemplates::ProducerIcon(*producer->effectsContainer, boardtemplates::Art::Make(), 1);
    ring.Initialize(BoardItemProducerIconPresenter::Type::ActiveProducerIcon, *producer->PresentedItem(),
        *producer->effectsContainer);
    Pointer(engine::PointerEvent::Type::Down, ScreenOf(Cell { 2, 4 }));
    Pointer(engine::PointerEvent::Type::Up, ScreenOf(Cell { 2, 4 }));
    Frames(40);
    // The ring over a tree of the test catalogue reads as full; the picture shows a part-way arc.
    ring.radialProgressIcon->arcDegrees = 270;

    engine::DrawList list;
    ui.BuildDrawList(list, view->Camera().camera);
    engine::TtfFontProvider ttf;
    engine::OffscreenRenderer renderer { Width, Height, ttf };
    renderer.Render(list);
    testsupport::ExpectMatchesGolden(
        renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/hud/golden/board.png");
}

} // namespace
