#pragma once

// The composed game on a phone of a given size, opened as a player opens it, with the layout
// inspection and the golden picture of each screen it reaches.
#include "ComposedGameFixture.h"

#include "board/Cell.h"
#include "platform/render/Input.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>

namespace gametest {

struct LayoutDevice {
    const char* name;
    int width, height;
    float topInset, bottomInset;
};

// A large phone, a small one and one with a notch.
inline auto LayoutDevices()
{
    return ::testing::Values(LayoutDevice { "1080x1920", 1080, 1920, 0, 0 }, LayoutDevice { "540x960", 540, 960, 0, 0 },
        LayoutDevice { "notched", 1080, 2340, 130, 100 });
}

inline std::string LayoutDeviceName(const ::testing::TestParamInfo<LayoutDevice>& info)
{
    return std::string(info.param.name) == "notched" ? std::string("Notched")
                                                     : "Phone" + std::to_string(info.param.width);
}

// The canvas system outlives the scene, whose canvases leave it as the scene goes.
struct DeviceScreen {
    explicit DeviceScreen(const LayoutDevice& device);
    engine::TtfFontProvider fonts;
    engine::UISystem ui;
    engine::Input input;
};

class ScreenLayoutFixture : protected DeviceScreen,
                            public ComposedGameFixture,
                            public ::testing::WithParamInterface<LayoutDevice> {
protected:
    explicit ScreenLayoutFixture(testsupport::LoopbackGameServer::Options serverOptions = {});

    void SetUp() override;

    // Balances at their cap, so the counters show the longest numbers they can hold.
    static void FillBalances();
    static int ScreenLevel(const engine::GameObject& object);

    // A press and release at a point of the screen, y down.
    void TapAt(engine::Vector2 at);
    void Tap(const engine::GameObject& object);
    // "Screen/Button" names the first object called Button under the first object called Screen.
    void Tap(const std::string& path);
    void TapCell(Cell cell);
    static Cell Spawn(const std::string& id);
    void PressBack();
    // From the idle lobby, by its Play button.
    ScreenHUD* PlayFromTheLobby();

    // The top screen once it has opened and taken input.
    template <class TScreen> TScreen* Opened()
    {
        if (!RunReal([&] { return Top<TScreen>() != nullptr && App().Navigation().InputEnabled(); }))
            return nullptr;
        RunFrames(OpenFrames);
        return Top<TScreen>();
    }

    // Every fault the screen shows, and its picture in the output folder and beside the golden one.
    // A developer's screen lists ids on purpose: there they are no fault.
    enum class NamesShown { Faulty, Allowed };
    void Inspect(const std::string& screen, bool aboveTheWorld = false, NamesShown names = NamesShown::Faulty);
    void Picture(const std::string& screen);
};

} // namespace gametest
