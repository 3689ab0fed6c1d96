/*
 * Builds the game canvas with its navigation host, pushes one screen per test and compares an
 * offscreen drawing of it with a stored picture. Each test first fixes the state its screen
 * displays, then pushes it with animation and hands over to ExpectGolden, which runs frames,
 * collects the UI's draw list and renders it. The image name given to ExpectGolden selects the
 * file under tests/extras/golden.
 */
#include "ExtrasFixture.h"

#include "hud/GameCanvas.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/ui/UISystem.h"
#include "support/LoopFixture.h"
#include "support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace lumvale;

namespace {

// The screens as the game shows them: pushed through its navigation host on the main canvas and
// drawn offscreen after their open animation.
class ExtrasScreenshotRenderTest : protected extrastest::ExtrasServices, public testsupport::LoopFixture {
protected:
    static constexpr int Width = 432, Height = 768;

    void SetUp() override
    {
        // The final 0 keeps a driver already set in the environment. This must come before
        // EnsureSdlVideo, because SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
        navigation.injector = [this](engine::GameObject& object) { Inject(object); };
    }

    void ExpectGolden(const std::string& name)
    {
        // Every push here is animated, so a picture taken earlier could catch the screen partway
        // through opening.
        RunFrames(30);
        engine::DrawList list;
        ui.BuildDrawList(list);
        engine::OffscreenRenderer renderer { Width, Height, fonts };
        renderer.Render(list);
        testsupport::ExpectMatchesGolden(
            renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/extras/golden" / (name + ".png"));
    }

    // The order of these members matters: ui refers to fonts, and the canvas is built last, once
    // the scene manager and UI system exist.
    engine::SceneManager scenes { loop };
    engine::TtfFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    LumvaleNavigationScreen& navigation = BuildGameCanvas(Templates());
};

TEST_F(ExtrasScreenshotRenderTest, SettingsMatchesTheGoldenImage)
{
    settings.SetMusicEnabled(true);
    ASSERT_NE(navigation.Push<SettingsScreen>(true), nullptr);
    ExpectGolden("settings");
}

TEST_F(ExtrasScreenshotRenderTest, NotificationSettingsMatchTheGoldenImage)
{
    push->status = orvani::PermissionStatus::Authorized;
    settings.SetNotificationsEnabled(true);
    settings.SetEnergyRefreshedNotificationsEnabled(true);
    ASSERT_NE(navigation.Push<NotificationSettingsScreen>(true), nullptr);
    ExpectGolden("notification_settings");
}

TEST_F(ExtrasScreenshotRenderTest, ConflictScreenMatchesTheGoldenImage)
{
    orvani::CloudSaveProgress local;
    local.level = 1;
    local.xp = 4;
    local.balance = 35;
    local.hardBalance = 2;
    local.updatedAt = 1'798'000'000;
    // The server side starts as a copy, so hardBalance and updatedAt are equal on both sides and
    // only the fields set below differ.
    auto server = local;
    server.level = 2;
    server.xp = 15;
    server.balance = 410;
    server.minimumSupportedVersion = "9.0.0";
    ASSERT_NE(navigation.Push<CloudSaveConflictScreen>(
                  CloudSaveConflictIntent { local, server, CloudSaveConflictType::Cloud }, true),
        nullptr);
    ExpectGolden("cloud_save_conflict");
}

} // namespace
