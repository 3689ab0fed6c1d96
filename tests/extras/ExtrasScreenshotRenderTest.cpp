#include "ExtrasFixture.h"

#include "hud/GameCanvas.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TtfFonts.h"
#include "platform/ui/UISystem.h"
#include "support/LoopFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace lumvale;

namespace {

int ChannelDistance(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst
            = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

// The screens as the game shows them: pushed through its navigation host on the main canvas and
// drawn offscreen after their open animation.
class ExtrasScreenshotRenderTest : protected extrastest::ExtrasServices, public testsupport::LoopFixture {
protected:
    static constexpr int Width = 432, Height = 768;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
        navigation.injector = [this](engine::GameObject& object) { Inject(object); };
    }

    void ExpectGolden(const std::string& name)
    {
        RunFrames(30);
        engine::DrawList list;
        ui.BuildDrawList(list);
        engine::OffscreenRenderer renderer { Width, Height, fonts };
        renderer.Render(list);
        const auto golden = std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/extras/golden" / (name + ".png");
        if (std::getenv("LUMVALE_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_TRUE(renderer.SavePng(golden));
            GTEST_SKIP() << "golden image written to " << golden;
        }
        const auto expected = engine::Texture::Load(golden);
        ASSERT_TRUE(expected) << "missing " << golden;
        const auto actual = renderer.ReadPixels();
        ASSERT_EQ(actual->Width(), expected->Width());
        ASSERT_EQ(actual->Height(), expected->Height());
        int differing = 0;
        for (int y = 0; y < actual->Height(); ++y)
            for (int x = 0; x < actual->Width(); ++x)
                if (ChannelDistance(actual->Pixel(x, y), expected->Pixel(x, y)) > 24)
                    ++differing;
        // Glyph rasterising may differ slightly between library builds.
        EXPECT_LE(differing, actual->Width() * actual->Height() / 100);
        if (differing > 0)
            renderer.SavePng(std::filesystem::temp_directory_path() / (name + ".actual.png"));
    }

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
