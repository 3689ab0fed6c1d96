// Every debug screen laid out on the three phones, reached as a developer reaches it: the settings'
// Debug button, then the menu's entries. They list ids on purpose, so names are allowed there.
#include "DebugMenuFixture.h"
#include "ScreenLayoutFixture.h"

#include "extras/DebugMenuScreen.h"
#include "extras/DebugOrderListPopup.h"
#include "extras/DebugOrdersListScreen.h"
#include "extras/DebugPostcardListScreen.h"
#include "extras/DebugRequiredItemsPopup.h"
#include "extras/DebugSaveGameScreen.h"
#include "extras/DebugSaveItemPresenter.h"
#include "extras/DebugShopScreen.h"
#include "extras/SettingsScreen.h"
#include "game/LumvaleApplication.h"
#include "platform/ui/Label.h"

#include <functional>
#include <string>

namespace {

using namespace gametest;

// Reaches the debug menu through settings, then has the layout of the menu and of each screen in
// the entry table inspected, once per device the suite is instantiated with. The static
// application flags are set while the fixture is built and put back when it is destroyed, because
// they outlive a single test. Each pass of the loop opens one entry, inspects it and goes back, so
// the menu has to be on show again before the next pass.
class DebugScreensLayoutRenderTest : public ScreenLayoutFixture {
protected:
    DebugScreensLayoutRenderTest()
        : ScreenLayoutFixture(WithDebugBlock(true))
    {
        LumvaleApplication::ServerDebugEnabled = false;
        LumvaleApplication::DebugBuild = true;
    }
    ~DebugScreensLayoutRenderTest() override
    {
        LumvaleApplication::ServerDebugEnabled = false;
        LumvaleApplication::DebugBuild = savedBuild_;
    }

    // A failed assertion here returns only from this helper, not from the test. The caller's check
    // that the entry opened is what then ends the test.
    void Open(DebugMenuScreen& menu, const std::string& entry)
    {
        auto* cell = DebugMenuCell(menu, entry);
        ASSERT_NE(cell, nullptr) << entry;
        cell->buttonView->button->Press();
    }

private:
    // Member initialisers run before the constructor body, so this holds the flag's value from
    // before the body sets it to true.
    bool savedBuild_ = LumvaleApplication::DebugBuild;
};

TEST_P(DebugScreensLayoutRenderTest, TheMenuAndEveryScreenItOpensLayOutWhole)
{
    LoadGame();
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);
    Tap("UITopBar/SettingsButton");
    ASSERT_NE(Opened<SettingsScreen>(), nullptr);
    Tap("SettingsScreen/DebugButton");
    auto* menu = Opened<DebugMenuScreen>();
    ASSERT_NE(menu, nullptr);
    Inspect("debug_menu", true, NamesShown::Allowed);

    // Each screen has its own type, so the check is wrapped in a function returning bool and one
    // loop can serve them all.
    struct Entry {
        const char* label;
        const char* picture;
        std::function<bool()> opened;
    };
    const std::vector<Entry> entries {
        { "Game progress", "debug_save_game", [&] { return Opened<DebugSaveGameScreen>() != nullptr; } },
        { "Set current order", "debug_orders", [&] { return Opened<DebugOrdersListScreen>() != nullptr; } },
        { "Set current postcard", "debug_postcards", [&] { return Opened<DebugPostcardListScreen>() != nullptr; } },
        { "Show Order List", "debug_order_list", [&] { return Opened<DebugOrderListPopup>() != nullptr; } },
        { "Show Required Items", "debug_required_items", [&] { return Opened<DebugRequiredItemsPopup>() != nullptr; } },
        { "Debug Shop", "debug_shop", [&] { return Opened<DebugShopScreen>() != nullptr; } },
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.label);
        Open(*menu, entry.label);
        ASSERT_TRUE(entry.opened());
        if (auto* saves = Top<DebugSaveGameScreen>()) {
            saves->inputField->SetText("layout");
            Tap("DebugSaveGameScreen/SaveButton");
            // Saving must have produced a row, since taking the front of an empty list is
            // undefined.
            ASSERT_FALSE(saves->Rows().empty());
            // The row's time changes from run to run; its name and buttons do not.
            saves->Rows().front()->dateLabel->SetText("12:00:00\n01.01.2027");
            RunFrames(2);
        }
        Inspect(entry.picture, true, NamesShown::Allowed);
        PressBack();
        // The next pass dereferences this pointer, so a back press that does not return to the
        // menu ends the test here.
        menu = Opened<DebugMenuScreen>();
        ASSERT_NE(menu, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, DebugScreensLayoutRenderTest, LayoutDevices(), LayoutDeviceName);

} // namespace
