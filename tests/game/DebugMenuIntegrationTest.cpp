// The debug menu as a developer reaches it: the lobby's settings, the Debug button, the menu's
// entries and the snapshot screen, headless on the composed game and the loopback server.
#include "DebugMenuFixture.h"

#include "board/Item.h"
#include "board/ItemData.h"
#include "extras/DebugListView.h"
#include "extras/DebugMenuScreen.h"
#include "extras/DebugOrdersListScreen.h"
#include "extras/DebugSaveGameScreen.h"
#include "extras/DebugSaveItemPresenter.h"
#include "extras/DebugSnapshots.h"
#include "extras/FPSCounter.h"
#include "extras/SettingsScreen.h"
#include "platform/device/Clipboard.h"
#include "platform/device/QuitRequest.h"
#include "platform/device/SecureStore.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/vendors/AndroidDevice.h"
#include "postcards/MetagameScreen.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/RewardConfig.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/SimplePopup.h"
#include "services/cloudsave/CloudSave.h"
#include "services/liveops/LiveOpsConfig.h"
#include "services/storage/PreferencesEx.h"
#include "services/storage/SimpleStorage.h"
#include "support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace gametest;
namespace fs = std::filesystem;

class DebugMenuIntegrationTest : public DebugMenuFixture {
protected:
    DebugMenuIntegrationTest()
        : DebugMenuFixture(WithDebugBlock(true))
    { }
};

// Differs from the fixture above in the server's flag alone; the debug build stays on, which shows
// that it is not enough by itself.
class DebugMenuWithoutServerFlagTest : public DebugMenuFixture {
protected:
    DebugMenuWithoutServerFlagTest()
        : DebugMenuFixture(WithDebugBlock(false))
    { }
};

TEST_F(DebugMenuWithoutServerFlagTest, NoServerFlagShowsNoDebugButtonEvenOnADebugBuild)
{
    LoadGame();
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(LumvaleApplication::ServerDebugEnabled);
    EXPECT_FALSE(settings->debugButton->ActiveSelf());
}

TEST_F(DebugMenuIntegrationTest, TheMenuNeedsTheServerFlagAndADebugBuildOrTheDeveloperSwitch)
{
    struct Case {
        bool debugBuild;
        bool developerSwitch;
        bool opens;
    };
    LoadGame();
    ASSERT_TRUE(LumvaleApplication::ServerDebugEnabled);
    // Reads as debug build, developer switch, expected button: with the server flag on, either of
    // the two is enough, and with neither there is no button.
    for (const Case c : { Case { false, false, false }, Case { false, true, true }, Case { true, false, true } }) {
        LumvaleApplication::DebugBuild = c.debugBuild;
        auto& prefs = orvani::PreferencesEx::Store();
        // The else branch deletes the key so that a switch set by one case does not carry over to
        // the next.
        if (c.developerSwitch)
            prefs.SetInt(LumvaleApplication::DeveloperSwitchKey, 1);
        else
            prefs.DeleteKey(LumvaleApplication::DeveloperSwitchKey);
        // The settings are opened anew for each case, so the button is judged on a screen that
        // appeared after the flags changed.
        auto* settings = OpenSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->debugButton->ActiveSelf(), c.opens) << c.debugBuild << c.developerSwitch;
        if (c.opens) {
            Click("SettingsScreen/DebugButton");
            ASSERT_NE(WaitForTop<DebugMenuScreen>(), nullptr);
            PressBack();
            ASSERT_NE(WaitForTop<SettingsScreen>(), nullptr);
        }
        // Back to the lobby, where the next OpenSettings() starts.
        PressBack();
    }

    // The flag going off after the button showed: a tap opens nothing.
    LumvaleApplication::DebugBuild = true;
    ASSERT_NE(OpenSettings(), nullptr);
    // The button is already showing here, so a tap that opens nothing means that the flag is
    // checked again at the tap.
    LumvaleApplication::ServerDebugEnabled = false;
    Click("SettingsScreen/DebugButton");
    RunFrames(40);
    EXPECT_NE(Top<SettingsScreen>(), nullptr);
}

TEST_F(DebugMenuIntegrationTest, EntriesActOnTheServicesAndTokensAreMasked)
{
    auto& game = LoadGame();
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);

    Enter(*menu, "COINS", "250");
    EXPECT_EQ(game.Player().GetResourceValue(ResourceType::Coins), 250);
    // Neither this text nor the next is accepted: one is empty, and 99999999999 is above
    // 2147483647, the 32-bit signed limit. Such input is logged and the stored value stays, as the
    // 250 coins show.
    Enter(*menu, "COINS", "");
    Enter(*menu, "GEMS", "99999999999");
    EXPECT_EQ(game.Player().GetResourceValue(ResourceType::Coins), 250);
    EXPECT_TRUE(log.Contains("Cannot read \"\" as a whole number"));
    EXPECT_TRUE(log.Contains("Cannot read \"99999999999\" as a whole number"));
    Enter(*menu, "LEVEL", "3");
    EXPECT_EQ(game.Player().Level(), 3);

    // The advert counters stay within their limits; the record is saved with its next save.
    auto& ads = game.StoragePrefs().Data().AdData;
    struct Clamp {
        std::string entry, text;
        std::function<std::int32_t()> stored;
        std::int32_t expected;
    };
    // Read through lambdas, because the value is wanted after each entry and not when the table is
    // built.
    const auto overall = [&] { return ads.OverallVideosCounter.RewardVideosWatched; };
    const auto energy = [&] { return ads.TypedVideosCounter["energy"].RewardVideosWatched; };
    // The cases run in order and share the counters: 999 is cut to the limit 20, -5 is raised to 0
    // and 7 is kept; for energy, 6 is cut to 5, and the unreadable x leaves that 5 in place.
    for (const auto& c : std::vector<Clamp> { { "AD overall_limit:20", "999", overall, 20 },
             { "AD overall_limit:20", "-5", overall, 0 }, { "AD overall_limit:20", "7", overall, 7 },
             { "AD energy:5", "6", energy, 5 }, { "AD energy:5", "x", energy, 5 } }) {
        Enter(*menu, c.entry, c.text);
        EXPECT_EQ(c.stored(), c.expected) << c.entry << " " << c.text;
    }

    const std::string token = Server().Token();
    // With at least 8 characters, the part before the last four holds 4 or more. A shorter token
    // could make that part empty, and find() reports an empty string as found.
    ASSERT_GE(token.size(), 8u);
    auto* tokenCell = CellOf(*menu, "Token: ");
    ASSERT_NE(tokenCell, nullptr);
    const std::string shown = tokenCell->labelView->label->Text();
    EXPECT_EQ(shown, "Token: " + DebugMenuScreen::Mask(token));
    EXPECT_EQ(shown.find(token.substr(0, token.size() - 4)), std::string::npos);
    // A marker text: tapping the token row must leave the clipboard as it is.
    engine::Clipboard::Current().SetText("kept");
    tokenCell->labelView->button->Press();
    EXPECT_EQ(engine::Clipboard::Current().Text(), "kept");
    EXPECT_FALSE(log.Contains(token));

    auto* idfv = CellOf(*menu, "IDFV: ");
    ASSERT_NE(idfv, nullptr);
    EXPECT_EQ(idfv->labelView->label->Text(), "IDFV: " + engine::AndroidDevice::Instance().deviceUniqueIdentifier);

    Switch(*menu, "FPS");
    EXPECT_TRUE(engine::GameObject::Find("FPSCounter")->GetComponent<FPSCounter>()->Visible());

    // The fixed gift's items are in the built-in catalogue.
    for (const char* id : { "toolbox_1", "toolbox_2" })
        EXPECT_NE(game.Catalog().FindItemConfig(id), nullptr) << id;
    // The gift is a fixed JSON text, so this catches a text that no longer parses into a reward
    // with its two entries.
    const auto gift = engine::ParseJson(DebugMenuScreen::FakeGiftBoxJson).get<RewardConfig>();
    ASSERT_TRUE(gift.Content);
    EXPECT_EQ(gift.Content->size(), 2u);

    // Clears the board first, so items found after the next entry were put there by it.
    Press(*menu, "Destroy All Items");
    EXPECT_TRUE(game.Board().GetAllItems().empty());
    // Every order's items on an empty board, a full board's worth at most, in one result.
    Press(*menu, "Give Items To Complete All Story Orders");
    EXPECT_FALSE(game.Board().GetAllItems().empty());
}

TEST_F(DebugMenuIntegrationTest, TheOrderJumpCompletesTheStoryUpToTheChosenOrder)
{
    auto& game = LoadGame();
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Press(*menu, "Set current order");
    auto* orders = WaitForTop<DebugOrdersListScreen>();
    ASSERT_NE(orders, nullptr);
    const auto& story = game.Album().CurrentPostcard()->StoryOrders();
    ASSERT_GE(story.size(), 3u);
    const auto& cells = orders->listView->Cells();
    // Row 0 is the toggle, so row n stands for story[n - 1]: the button pressed below, row 3,
    // jumps to story[2].
    ASSERT_EQ(cells.size(), story.size() + 1);
    // The toggle first, on for a fresh install; the current order's button is the one disabled.
    EXPECT_TRUE(orders->rewardsToggle->IsOn());
    EXPECT_FALSE(cells[1]->buttonView->button->Interactable());
    EXPECT_TRUE(cells[3]->buttonView->button->Interactable());

    cells[0]->toggleView->toggle->SetIsOn(false);
    // The default of -1 would show that nothing was stored, so 0 is the choice just made.
    EXPECT_EQ(orvani::PreferencesEx::Store().GetInt(DebugOrdersListScreen::RewardOrdersPrefsKey, -1), 0);
    const auto coins = game.Player().GetResourceValue(ResourceType::Coins);
    cells[3]->buttonView->button->Press();
    RunFrames(2);
    const auto open = game.Album().CurrentPostcard()->GetUncompletedStoryOrders();
    ASSERT_FALSE(open.empty());
    // The jump completes the two orders before story[2] and leaves it as the first open one. With
    // rewards off, the coins stay as they were.
    EXPECT_EQ(open.front()->Id(), story[2]->Id());
    EXPECT_EQ(game.Player().GetResourceValue(ResourceType::Coins), coins);
    EXPECT_NE(Top<DebugOrdersListScreen>(), nullptr);
}

TEST_F(DebugMenuIntegrationTest, CompleteAllTutorialsCompletesEveryKind)
{
    // Must precede LoadGame(): the test needs a game that starts with tutorials still to play.
    playTutorials = true;
    auto& game = LoadGame();
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const auto allCompleted = [&] {
        // Counts through the enum by value, so it covers the kinds only as long as Order is the
        // lowest, Random the highest and the values between have no gaps.
        for (auto kind = static_cast<int>(TutorialType::Order); kind <= static_cast<int>(TutorialType::Random); ++kind)
            if (!game.Player().IsTutorialCompleted(static_cast<TutorialType>(kind)))
                return false;
        return true;
    };
    ASSERT_FALSE(allCompleted());
    Press(*menu, "Complete all tutorials");
    EXPECT_TRUE(allCompleted());
}

TEST_F(DebugMenuIntegrationTest, AddRandomOrderBringsAnUnlockedExpertsNextOrder)
{
    auto& game = LoadGame();
    // Unlocked as a stored record would have it, without the unlock's event: no order yet.
    auto* hilda = game.Experts().FindExpert("hilda");
    ASSERT_NE(hilda, nullptr);
    hilda->Data().Locked = false;
    ASSERT_TRUE(game.Album().RandomOrders().empty());
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Press(*menu, "Add Random Order");
    // The list was empty before, so its one entry is the order just added, and it belongs to the
    // expert unlocked above.
    ASSERT_EQ(game.Album().RandomOrders().size(), 1u);
    EXPECT_EQ(game.Album().RandomOrders().front()->Data().Config->Expert, "hilda");
}

TEST_F(DebugMenuIntegrationTest, TheEnvironmentSwitchStoresNothingUntilTheRestartIsConfirmed)
{
    LoadGame();
    auto& prefs = orvani::PreferencesEx::Store();
    const char* gameServerKey = orvani::GameServerConfig::EnvironmentOverrideKey;
    const char* liveOpsKey = orvani::liveops::LiveOpsConfig::EnvironmentOverrideKey;
    // A device on Production, whose Staging has no address yet.
    prefs.SetInt(gameServerKey, 0);
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->gameServerConfig.productionEnvironment.ServerUrl = loopback.BaseUrl();
    const auto toggleOn = [&] { return CellOf(*menu, "Production server environment")->toggleView->toggle->IsOn(); };
    // The 0 stored before the menu opened selects Production, so the toggle starts on; 1 selects
    // Staging, as the end of the test shows.
    ASSERT_TRUE(toggleOn());

    Switch(*menu, "Production server environment");
    // The refused switch puts the toggle back, logs the reason and shows a popup, which is closed
    // before the test goes on in the menu.
    EXPECT_TRUE(toggleOn());
    EXPECT_TRUE(log.Contains("The Staging environment has no game-server address"));
    ASSERT_NE(WaitForTop<SimplePopup>(), nullptr);
    Click("YesButton");
    ASSERT_NE(WaitForTop<DebugMenuScreen>(), nullptr);

    // Off and on again: nothing to restart for, nothing stored.
    menu->gameServerConfig.stagingEnvironment.ServerUrl = loopback.BaseUrl();
    Switch(*menu, "Production server environment");
    Switch(*menu, "Production server environment");
    Click("DebugMenuScreen/CloseButton");
    ASSERT_NE(WaitForTop<SettingsScreen>(), nullptr);
    EXPECT_EQ(Top<SimplePopup>(), nullptr);
    // Read with -1 as the default, so a 0 proves that the key is still there and unchanged.
    EXPECT_EQ(prefs.GetInt(gameServerKey, -1), 0);

    // Off, then the popup dismissed: the choice is only staged, so nothing changes.
    Click("SettingsScreen/DebugButton");
    menu = WaitForTop<DebugMenuScreen>();
    ASSERT_NE(menu, nullptr);
    // This is a newly opened menu, so the addresses are set once more before switching; without a
    // Staging address the switch would be refused as above.
    menu->gameServerConfig.stagingEnvironment.ServerUrl = loopback.BaseUrl();
    menu->gameServerConfig.productionEnvironment.ServerUrl = loopback.BaseUrl();
    Switch(*menu, "Production server environment");
    EXPECT_EQ(prefs.GetInt(gameServerKey, -1), 0);
    Click("DebugMenuScreen/CloseButton");
    auto* popup = WaitForTop<SimplePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text->Text(), DebugMenuScreen::RestartMessage);
    // Going back counts as declining: the token and the stored choice stay, and no quit is
    // requested.
    PressBack();
    ASSERT_NE(WaitForTop<SettingsScreen>(), nullptr);
    EXPECT_EQ(prefs.GetInt(gameServerKey, -1), 0);
    EXPECT_TRUE(StoredToken());
    EXPECT_FALSE(engine::QuitRequest::Current().IsPending());

    // Confirmed: the local data and the token go, both choices are stored, the app quits, and
    // the next start reads Staging.
    Click("SettingsScreen/DebugButton");
    menu = WaitForTop<DebugMenuScreen>();
    ASSERT_NE(menu, nullptr);
    menu->gameServerConfig.stagingEnvironment.ServerUrl = loopback.BaseUrl();
    Switch(*menu, "Production server environment");
    Click("DebugMenuScreen/CloseButton");
    ASSERT_NE(WaitForTop<SimplePopup>(), nullptr);
    Click("YesButton");
    EXPECT_TRUE(engine::QuitRequest::Current().IsPending());
    EXPECT_FALSE(StoredToken());
    EXPECT_FALSE(fs::exists(orvani::CloudSave::SavePath()));
    // A new Preferences object reads the file, which shows that the choices reached the disk
    // before the quit and are not just in memory.
    engine::Preferences reread(engine::Preferences::DefaultFile());
    EXPECT_EQ(reread.GetInt(gameServerKey, -1), 1);
    EXPECT_EQ(reread.GetInt(liveOpsKey, -1), 2);
    EXPECT_EQ(orvani::GameServerConfig::Load().Environment(), 1);
}

TEST_F(DebugMenuIntegrationTest, ResetGameWipesTheDataAndBothOverridesButKeepsTheSnapshots)
{
    LoadGame();
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(DebugSnapshots::Save("kept"));
    auto& prefs = orvani::PreferencesEx::Store();
    // Both overrides are set first so that their absence afterwards is the work of the reset.
    prefs.SetInt(orvani::GameServerConfig::EnvironmentOverrideKey, 2);
    prefs.SetInt(orvani::liveops::LiveOpsConfig::EnvironmentOverrideKey, 2);
    Press(*menu, "Reset Game");
    EXPECT_TRUE(engine::QuitRequest::Current().IsPending());
    engine::Preferences reread(engine::Preferences::DefaultFile());
    EXPECT_FALSE(reread.HasKey(orvani::GameServerConfig::EnvironmentOverrideKey));
    EXPECT_FALSE(reread.HasKey(orvani::liveops::LiveOpsConfig::EnvironmentOverrideKey));
    EXPECT_FALSE(fs::exists(orvani::CloudSave::SavePath()));
    // Only the fresh device-local record is left in the key store.
    std::vector<std::string> stored;
    for (const auto& file : fs::directory_iterator(orvani::SimpleStorage::Instance().SavePath()))
        stored.push_back(file.path().filename().string());
    // Files ending in .temp are ignored, since the comparison is about the finished records.
    std::erase_if(stored, [](const std::string& name) { return name.ends_with(".temp"); });
    EXPECT_EQ(
        stored, std::vector<std::string> { orvani::SimpleStorage::Instance().FileOf("Prefs").filename().string() });
    EXPECT_FALSE(StoredToken());
    EXPECT_TRUE(fs::exists(DebugSnapshots::SavesInternalPath() / "kept" / "board.json"));
}

TEST_F(DebugMenuIntegrationTest, UnlockingImmovableItemsLastsAcrossTheReload)
{
    auto& game = LoadGame();
    const auto immovable = [](const std::shared_ptr<Item>& item) {
        const auto& abilities = item->Data().Abilities;
        return abilities && std::any_of(abilities->begin(), abilities->end(), [](const auto& a) {
            return a->Type() == "immovable";
        });
    };
    // Takes the installer as an argument because the count runs once before and once after the
    // reload, and the reload brings a new scene.
    const auto count = [&](GameInstaller& installer) {
        int n = 0;
        // Items that cannot merge are left out, so one that is immovable anyway does not spoil the
        // count. The conditional binds weaker than &&, so a null item is caught first and adds 0.
        for (const auto& item : installer.Board().GetAllItems())
            n += item && item->IsMergeable() && immovable(item) ? 1 : 0;
        return n;
    };
    // A mergeable item made immovable, as the starting grid makes some.
    {
        // The items go with their scene; none may be held across the reload.
        const auto items = game.Board().GetAllItems();
        const auto mergeable
            = std::find_if(items.begin(), items.end(), [](const auto& item) { return item && item->IsMergeable(); });
        ASSERT_NE(mergeable, items.end());
        (*mergeable)->Data().AddAbilities({ "immovable" });
        (*mergeable)->RefreshAbilities();
        game.Board().ApplyResult();
    }
    RunFrames(2);
    // Exactly 1 also shows that the loaded board had no such item of its own besides the one
    // prepared here.
    ASSERT_EQ(count(game), 1);
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Press(*menu, "Unlock immovable items");
    // The entry reloads the scene, so from here on Installer() is asked and not game, which refers
    // to the installer from before.
    ASSERT_TRUE(RunReal([&] { return Top<MetagameScreen>() != nullptr && Installer().Player().IsLoaded(); }));
    EXPECT_EQ(count(Installer()), 0);
}

TEST_F(DebugMenuIntegrationTest, SnapshotsAreNamedUniquelyAndARestoreReachesTheServer)
{
    auto& game = LoadGame();
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Press(*menu, "Game progress");
    auto* saves = WaitForTop<DebugSaveGameScreen>();
    ASSERT_NE(saves, nullptr);
    // The first open story order names the snapshot.
    const auto open = game.Album().CurrentPostcard()->GetUncompletedStoryOrders();
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(saves->inputField->Text(), open.front()->Id());

    // N is free at first and its repeats become N_1 and N_2, while the last four names are refused
    // with an error each and add no row: 3 rows, 4 errors.
    for (const std::string name : { "N", "N", "N", "bad/name", "bad:name", "..", "end." }) {
        saves->inputField->SetText(name);
        Click("DebugSaveGameScreen/SaveButton");
    }
    ASSERT_EQ(saves->Rows().size(), 3u);
    EXPECT_EQ(saves->Rows().front()->nameLabel->Text(), "N_2");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Trying to save with invalid name"), 4);
    // Rows run from the newest down, so row 1 is N_1. Deleting it frees that suffix, and the next
    // save of N takes N_1 again and not N_3.
    Click(saves->Rows()[1]->deleteButton->GetGameObject());
    RunFrames(1);
    saves->inputField->SetText("N");
    Click("DebugSaveGameScreen/SaveButton");
    EXPECT_EQ(saves->Rows().front()->nameLabel->Text(), "N_1");

    // Change the board, then restore the snapshot: the new scene reads the snapshot's board and
    // the next upload carries it.
    std::ifstream snapshotFile(DebugSnapshots::SavesInternalPath() / "N_1" / "board.json");
    // With exceptions off, a missing or broken file gives a discarded value, which the assertion
    // reports.
    const auto snapshotBoard = nlohmann::json::parse(snapshotFile, nullptr, false);
    ASSERT_FALSE(snapshotBoard.is_discarded());
    PressBack();
    menu = WaitForTop<DebugMenuScreen>();
    ASSERT_NE(menu, nullptr);
    Press(*menu, "Destroy All Items");
    ASSERT_TRUE(game.Board().GetAllItems().empty());
    Press(*menu, "Game progress");
    saves = WaitForTop<DebugSaveGameScreen>();
    ASSERT_NE(saves, nullptr);
    // The front row is N_1, whose board was read above. The live board has been emptied by now, so
    // items found after the reload come from the snapshot.
    Click(saves->Rows().front()->applyButton->GetGameObject());
    ASSERT_TRUE(RunReal([&] { return Top<MetagameScreen>() != nullptr && Installer().Player().IsLoaded(); }));
    EXPECT_FALSE(Installer().Board().GetAllItems().empty());
    // The loopback server is asked for the save by the account's public id.
    const auto publicId = Server().InitCallTask().Result().account->public_id;
    // The upload may come some time after the reload, so the test polls until the server's board
    // equals the snapshot's.
    ASSERT_TRUE(RunReal([&] {
        const auto stored = loopback.Save(publicId);
        return stored && stored->data.contains("board") && nlohmann::json(stored->data["board"]) == snapshotBoard;
    }));
}

TEST_F(DebugMenuIntegrationTest, TheMenuAndTheSnapshotScreenMatchTheirGoldenImages)
{
    LoadGame();
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ExpectGolden("debug_menu");
    Press(*menu, "Game progress");
    auto* saves = WaitForTop<DebugSaveGameScreen>();
    ASSERT_NE(saves, nullptr);
    // A fixed name replaces the suggested order id, so the picture does not depend on the story.
    saves->inputField->SetText("golden");
    Click("DebugSaveGameScreen/SaveButton");
    // The row's time changes from run to run; its name and buttons do not.
    saves->Rows().front()->dateLabel->SetText("12:00:00\n01.01.2027");
    ExpectGolden("debug_save_game");
}

} // namespace
