// What the game asks and tells outside play, laid out on the three phones: the start's consent,
// rate-us and feedback popups, the lobby's download messages, the cloud-save conflict, the forced
// update, the support desk and the shop in its second design.
#include "PlayServerContent.h"
#include "PlayedGameFixture.h"
#include "ScreenLayoutFixture.h"

#include "extras/CloudSaveConfirmationPopup.h"
#include "extras/CloudSaveConflictScreen.h"
#include "extras/ForceUpdatePopup.h"
#include "extras/LeaveFeedbackPopup.h"
#include "extras/RateUsPopup.h"
#include "extras/SettingsScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/UIBottomBar.h"
#include "postcards/DownloadFailedScreen.h"
#include "postcards/MetagameScreen.h"
#include "postcards/NextPostcardDownloadFinishedScreen.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/GDPRScreen.h"
#include "screenkit/OrvaniButton.h"
#include "services/cloudsave/CloudSave.h"
#include "services/server/GameServerRecords.h"
#include "shop/ShopBundlePresenter.h"
#include "shop/ShopScreen.h"

#include <nlohmann/json.hpp>

namespace {

using namespace gametest;

// Built with the base's default options; the two fixtures further down pass server content of
// their own.
class SystemScreensLayoutRenderTest : public ScreenLayoutFixture { };

// Plays as one chain, each step starting from the screen the previous one left on top. The
// download, conflict and update messages are raised by invoking their events directly.
TEST_P(SystemScreensLayoutRenderTest, TheLobbysMessagesTheConflictTheForcedUpdateAndTheSupportDeskLayOutWhole)
{
    auto& game = LoadGame();
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);

    // The next postcard's download told over the lobby, done and failed.
    game.Album().PendingPostcardDownloadingFinished.Invoke(true);
    // The event's flag picks the screen: true opens this one, false the failure screen below. The
    // lobby has to be back on top in between, which the wait after PressBack checks.
    ASSERT_NE(Opened<NextPostcardDownloadFinishedScreen>(), nullptr);
    Inspect("download_finished", true);
    PressBack();
    ASSERT_NE(Opened<MetagameScreen>(), nullptr);
    game.Album().PendingPostcardDownloadingFinished.Invoke(false);
    ASSERT_NE(Opened<DownloadFailedScreen>(), nullptr);
    Inspect("download_failed", true);
    Tap("DownloadFailedScreen/OkButton");
    ASSERT_NE(Opened<MetagameScreen>(), nullptr);

    // Another device's save: the conflict, then the confirmation of the device's own.
    orvani::CloudSaveProgress local, server;
    local.level = 3;
    server.level = 17;
    orvani::CloudSave::Current()->CloudSaveConflict.Invoke(local, server);
    ASSERT_NE(Opened<CloudSaveConflictScreen>(), nullptr);
    Inspect("cloud_save_conflict", true);
    Tap("LocalProgress/ConfirmButton");
    ASSERT_NE(Opened<CloudSaveConfirmationPopup>(), nullptr);
    Inspect("cloud_save_confirmation", true);
    Tap("CloudSaveConfirmationPopup/YesButton");
    ASSERT_NE(Opened<MetagameScreen>(), nullptr);

    Tap("UITopBar/SettingsButton");
    ASSERT_NE(Opened<SettingsScreen>(), nullptr);
    Tap("SettingsScreen/SupportButton");
    // The support desk is found by its object's name with Shown, not as a screen type with Top or
    // Opened, so its closing is checked the same way below.
    ASSERT_TRUE(RunReal([] { return PlayedGameFixture::Shown("SupportPanel"); }));
    RunFrames(OpenFrames);
    Inspect("support");
    Tap("SupportCloseButton");
    RunFrames(2);
    ASSERT_FALSE(PlayedGameFixture::Shown("SupportPanel"));

    // The server's demand for an update stands over any screen.
    Server().InitCallFailed.Invoke(orvani::ErrorCodes::UpdateRequired);
    // Comes last because nothing here closes this popup; a step added after it would start with it
    // still open.
    ASSERT_NE(Opened<ForceUpdatePopup>(), nullptr);
    Inspect("force_update", true);
}

// A start on which the consent and the rate-us popups are due.
testsupport::LoopbackGameServer::Options ConsentAndRatingDue()
{
    testsupport::LoopbackGameServer::Options options;
    options.content["data_regulations"] = { { "gdpr", true } };
    // The nested braces make an object whose conditions is an array with one object in it, holding
    // app_starts as [1] and game_starts as [0]. With one pair of braces fewer, conditions would be
    // that object itself instead of a list.
    const nlohmann::json firstStart = { { "conditions", { { { "app_starts", { 1 } }, { "game_starts", { 0 } } } } } };
    // Both popups share the same trigger, so it does not tell them apart; the order list names
    // GDPR first, and the test meets the consent before rate-us.
    options.content["settings"]["popups"]
        = { { "order", { "GDPR", "Rate_Us" } }, { "triggers", { { "GDPR", firstStart }, { "Rate_Us", firstStart } } } };
    return options;
}

class StartPopupsLayoutRenderTest : public ScreenLayoutFixture {
protected:
    StartPopupsLayoutRenderTest()
        : ScreenLayoutFixture(ConsentAndRatingDue())
    { }
};

TEST_P(StartPopupsLayoutRenderTest, TheConsentRateUsAndFeedbackPopupsLayOutWhole)
{
    LoadGame();
    // The popups stand between the start and the lobby, so the test does not wait for the lobby
    // first. Accept leads to rate-us, No to feedback, and Close there to the lobby.
    ASSERT_NE(Opened<GDPRScreen>(), nullptr);
    Inspect("consent", true);
    Tap("GDPRScreen/AcceptButton");
    ASSERT_NE(Opened<RateUsPopup>(), nullptr);
    Inspect("rate_us", true);
    Tap("RateUsPopup/NoButton");
    ASSERT_NE(Opened<LeaveFeedbackPopup>(), nullptr);
    Inspect("feedback", true);
    Tap("LeaveFeedbackPopup/CloseButton");
    ASSERT_NE(Opened<MetagameScreen>(), nullptr);
}

testsupport::LoopbackGameServer::Options SecondShopDesign()
{
    auto options = PlayServerContent();
    options.content["settings"]["shop_view_revamp"] = true;
    return options;
}

class SecondShopLayoutRenderTest : public ScreenLayoutFixture {
protected:
    SecondShopLayoutRenderTest()
        : ScreenLayoutFixture(SecondShopDesign())
    { }
};

TEST_P(SecondShopLayoutRenderTest, EveryTabOfTheSecondDesignLaysOutWhole)
{
    LoadGame();
    Installer().Player().UnlockGatedFeature(std::string(GatedFeature::Shop));
    FillBalances();
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);
    auto* board = PlayFromTheLobby();
    ASSERT_NE(board, nullptr);
    Tap(board->bottomBar->shopButton->GetGameObject());
    auto* shop = Opened<ShopScreen2>();
    ASSERT_NE(shop, nullptr);
    for (const auto& [tab, name] :
        { std::pair { ShopTab::Offers, "shop2_offers" }, std::pair { ShopTab::Objects, "shop2_objects" },
            std::pair { ShopTab::Coins, "shop2_coins" }, std::pair { ShopTab::Gems, "shop2_gems" } }) {
        SCOPED_TRACE(name);
        // The button is found by its tab, not its position. If none carried the tab, nothing would
        // be tapped and the wait below would fail unless that tab was already chosen.
        for (const auto& top : shop->topTabs)
            if (top.Tab == tab)
                Tap(top.Button->GetGameObject());
        // Ready means the wanted tab is chosen and the screen has left Loading. Offers also needs
        // a bundle presenter that has loaded, so a null one counts as not ready there and is
        // ignored on the other tabs. It is looked up on each poll, so one created after the tap is
        // still found.
        ASSERT_TRUE(RunReal([&] {
            const auto* bundle = shop->offersContainer->GetComponentInChildren<ShopBundlePresenter>();
            return shop->Category() == tab && shop->CurrentState() != ShopScreen::State::Loading
                && (tab != ShopTab::Offers
                    || (bundle && bundle->CurrentState() != ShopBundlePresenter::State::Loading));
        }));
        RunFrames(OpenFrames);
        Inspect(name, true);
    }
}

// A TEST_P suite gets its devices from its own instantiation, so a new fixture needs a line here
// too.
INSTANTIATE_TEST_SUITE_P(Devices, SystemScreensLayoutRenderTest, LayoutDevices(), LayoutDeviceName);
INSTANTIATE_TEST_SUITE_P(Devices, StartPopupsLayoutRenderTest, LayoutDevices(), LayoutDeviceName);
INSTANTIATE_TEST_SUITE_P(Devices, SecondShopLayoutRenderTest, LayoutDevices(), LayoutDeviceName);

} // namespace
