/*
 * Plays from the lobby into the first tutorial step and compares an offscreen drawing of the whole
 * interface with a stored picture.
 */
#include "TutorialGameFixture.h"

#include "onboarding/TutorialPointerPresenter.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"
#include "support/golden/GoldenImage.h"

#include <filesystem>

namespace {

using namespace gametest;

class TutorialScreenshotRenderTest : public TutorialGameFixture { };

// The wait for the screen is open-ended, but the frames after it are a fixed count: the hand must
// stand at the same point of its glide in every run for the pictures to match.
TEST_F(TutorialScreenshotRenderTest, TheFirstStepWithTheHandMidDragMatchesTheGoldenImage)
{
    LoadGame();
    PlayFromLobby();
    ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() != nullptr; }));
    // From the frame the hand appears: its first half second rests, then half the glide.
    RunFrames(60);
    auto* screen = Top<TutorialScreen>();
    ASSERT_NE(screen->PointerPresenter(), nullptr);
    engine::DrawList list;
    ui.BuildDrawList(list, engine::Camera::Main());
    engine::OffscreenRenderer renderer { Width, Height, fonts };
    renderer.Render(list);
    testsupport::ExpectMatchesGolden(
        renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden/order_tutorial_first_merge.png");
}

} // namespace
