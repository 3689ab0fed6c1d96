// Every screen opened as a player opens it, on a large and a small phone and on one with a notch:
// nothing a person taps is covered, no text runs out of its box or reads as a name, nothing leaves
// the safe area, and a picture of each screen is kept beside the golden one.
#include "ComposedGameFixture.h"
#include "LayoutInspection.h"

#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "board/ResourceController.h"
#include "extras/SettingsScreen.h"
#include "hud/InventoryButton.h"
#include "hud/LevelInfoPopup.h"
#include "hud/OrderPopup.h"
#include "hud/ScreenHUD.h"
#include "hud/ScreenInventory.h"
#include "hud/UIBottomBar.h"
#include "hud/UIResourcePresenterEnergy.h"
#include "hud/UIResourcePresenterReputation.h"
#include "hud/UITopBar.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Input.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "postcards/AlbumScreen.h"
#include "postcards/MetagameOrderButton.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/UIScreenWithoutIntent.h"
#include "shop/ShopScreen.h"
#include "support/golden/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace gametest;

struct Device {
    const char* name;
    int width, height;
    float topInset, bottomInset;
};

engine::ScreenMetrics MetricsOf(const Device& device)
{
    engine::ScreenMetrics metrics { device.width, device.height, 320 };
    if (device.topInset > 0 || device.bottomInset > 0)
        metrics.SetInsets(device.topInset, device.bottomInset);
    return metrics;
}

// The canvas system outlives the scene, whose canvases leave it as the scene goes.
struct DeviceScreen {
    explicit DeviceScreen(const Device& device)
        : ui(fonts, MetricsOf(device))
    { }
    engine::TtfFontProvider fonts;
    engine::UISystem ui;
    engine::Input input;
};

class ScreenLayoutRenderTest : protected DeviceScreen,
                               public ComposedGameFixture,
                               public ::testing::WithParamInterface<Device> {
protected:
    ScreenLayoutRenderTest()
        : DeviceScreen(GetParam())
    { }

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
    }

    // Balances far beyond what play gives, so the counters show long numbers.
    static void FillBalances()
    {
        for (const auto type : { ResourceType::Coins, ResourceType::Gems, ResourceType::Energy })
            Installer().Resources().AddResource(
                type, LargestShownBalance - Installer().Player().GetResourceValue(type), false);
    }
    // The top bar's counters fit seven digits legibly; the balances' cap has ten.
    static constexpr std::int32_t LargestShownBalance = 9'999'999;

    static int ScreenLevel(const engine::GameObject& object)
    {
        const auto& stack = App().Navigation().Stack();
        for (const engine::Transform* up = &object.GetTransform(); up; up = up->Parent())
            if (auto* screen = up->GetGameObject().GetComponent<UIScreenWithoutIntent>())
                for (std::size_t i = 0; i < stack.size(); ++i)
                    if (stack[i] && &*stack[i] == screen)
                        return static_cast<int>(i);
        return -1;
    }

    void Tap(const engine::GameObject& object)
    {
        ui.Layout();
        engine::Vector3 corners[4];
        static_cast<const engine::RectTransform&>(object.GetTransform()).GetWorldCorners(corners);
        const engine::Vector2 at { (corners[0].x + corners[2].x) / 2,
            static_cast<float>(ui.Screen().height) - (corners[0].y + corners[2].y) / 2 };
        for (const auto type : { engine::PointerEvent::Type::Down, engine::PointerEvent::Type::Up }) {
            input.BeginFrame();
            input.Push({ type, 0, at.x, at.y });
            ui.ProcessInput(input);
            RunFrames(1);
        }
    }

    void PressBack()
    {
        input.PressBack();
        RunFrames(1);
        input.BeginFrame();
        RunFrames(1);
    }

    // The top screen once it has opened and taken input.
    template <class TScreen> TScreen* Opened()
    {
        if (!RunReal([&] { return Top<TScreen>() != nullptr && App().Navigation().InputEnabled(); }))
            return nullptr;
        RunFrames(OpenFrames);
        return Top<TScreen>();
    }

    // Every fault the screen shows, and its picture in the output folder and beside the golden one.
    void Inspect(const std::string& screen, bool aboveTheWorld = false)
    {
        LayoutInspection inspection { ui, &ScreenLevel };
        auto problems = inspection.Problems();
        if (aboveTheWorld && !App().Navigation().Stack().empty()) {
            auto& top = App().Navigation().Stack().back()->GetGameObject();
            if (auto* canvas = top.GetComponentInParent<engine::Canvas>())
                for (auto& below : inspection.DrawnBelowTheWorld(*canvas))
                    problems.push_back(std::move(below));
        }
        EXPECT_TRUE(problems.empty()) << screen << ":\n  "
                                      << std::accumulate(problems.begin(), problems.end(), std::string {},
                                             [](std::string all, const std::string& one) {
                                                 return all.empty() ? one : all + "\n  " + one;
                                             });
        Picture(screen);
    }

    void Picture(const std::string& screen)
    {
        const std::string name = screen + "_" + GetParam().name + ".png";
        engine::DrawList list;
        ui.BuildDrawList(list, engine::Camera::Main());
        engine::OffscreenRenderer renderer { ui.Screen().width, ui.Screen().height, fonts };
        renderer.Render(list);
        const auto written = std::filesystem::path(LUMVALE_BINARY_DIR) / "screen-layout" / name;
        std::filesystem::create_directories(written.parent_path());
        ASSERT_TRUE(renderer.SavePng(written));
        const auto golden = std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden/screens" / name;
        if (std::getenv("LUMVALE_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(golden.parent_path());
            std::filesystem::copy_file(written, golden, std::filesystem::copy_options::overwrite_existing);
            return;
        }
        testsupport::ExpectPictureMatchesGolden(written, golden);
    }
};

TEST_P(ScreenLayoutRenderTest, TheLobbyTheGameScreenAndWhatItsBarsOpenLayOutWhole)
{
    LoadGame();
    for (const auto feature : { GatedFeature::Shop, GatedFeature::Inventory, GatedFeature::AlbumButton })
        Installer().Player().UnlockGatedFeature(std::string(feature));
    FillBalances();
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);
    Inspect("lobby");

    MetagameOrderButton* order = nullptr;
    for (auto* button : engine::GameObject::Find("OrderButtons")->GetComponentsInChildren<MetagameOrderButton>())
        if (button->Order && !order)
            order = button;
    ASSERT_NE(order, nullptr) << "the first story order's button";
    Tap(order->GetGameObject());
    ASSERT_NE(Opened<OrderPopup>(), nullptr);
    Inspect("order_popup", true);
    PressBack();
    ASSERT_NE(Opened<MetagameScreen>(), nullptr);

    Tap(*Top<MetagameScreen>()->playButton);
    auto* board = Opened<ScreenHUD>();
    ASSERT_NE(board, nullptr);
    Inspect("game_screen");

    // Each opens from the game screen and the back key returns to it.
    struct Opening {
        const char* screen;
        std::function<engine::GameObject&()> button;
        std::function<bool()> opened;
    };
    const auto topBar = [] { return engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>(); };
    const std::vector<Opening> openings {
        { "level_info", [&]() -> engine::GameObject& { return topBar()->reputationResourcePresenter->GetGameObject(); },
            [&] { return Opened<LevelInfoPopup>() != nullptr; } },
        { "settings", [&]() -> engine::GameObject& { return topBar()->settingsButton->GetGameObject(); },
            [&] { return Opened<SettingsScreen>() != nullptr; } },
        { "shop_coins", [&]() -> engine::GameObject& { return topBar()->coinsResourcePresenter->GetGameObject(); },
            [&] { return Opened<ShopScreen>() != nullptr; } },
        { "shop_offers", [&]() -> engine::GameObject& { return board->bottomBar->shopButton->GetGameObject(); },
            [&] { return Opened<ShopScreen>() != nullptr; } },
        { "inventory", [&]() -> engine::GameObject& { return board->inventoryButton->GetGameObject(); },
            [&] { return Opened<ScreenInventory>() != nullptr; } },
    };
    for (const auto& opening : openings) {
        SCOPED_TRACE(opening.screen);
        Tap(opening.button());
        ASSERT_TRUE(opening.opened());
        Inspect(opening.screen, true);
        PressBack();
        ASSERT_NE(Opened<ScreenHUD>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenLayoutRenderTest,
    ::testing::Values(Device { "1080x1920", 1080, 1920, 0, 0 }, Device { "540x960", 540, 960, 0, 0 },
        Device { "notched", 1080, 2340, 130, 100 }),
    [](const ::testing::TestParamInfo<Device>& info) {
        return std::string(info.param.name) == "notched" ? std::string("Notched")
                                                         : "Phone" + std::to_string(info.param.width);
    });

} // namespace
