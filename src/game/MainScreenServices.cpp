/*
 * Answers the main screen by looking up the server, the preferences or the postcard scene at the
 * moment of each call, and pushes the popups and screens it asks for. Server answers are not
 * cached, so they can change between two calls. Where the server, the scene or the tutorials are
 * absent, the queries fall back to a neutral value such as false, nullopt or zero. The soft-update
 * offer is readable only once the init call has completed, so WaitForInitCall belongs before
 * SoftUpdateOffer.
 */
#include "game/MainScreenServices.h"

#include "extras/AppUpdatePopup.h"
#include "extras/ForceUpdatePopup.h"
#include "onboarding/TutorialQueue.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "postcards/DownloadFailedScreen.h"
#include "postcards/MetagameScreen.h"
#include "postcards/NextPostcardDownloadFinishedScreen.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneHost.h"
#include "screenkit/INavigation.h"
#include "screenkit/PopupManager.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/server/GameServer.h"
#include "shell/LocalStoragePrefs.h"
#include "shell/LumvaleServer.h"
#include "shell/MergeInitCallResponse.h"

namespace lumvale {

namespace {

// Null both without a server and when the installed one is not a GameServer, so callers check the
// result first.
orvani::GameServer* Server()
{
    return dynamic_cast<orvani::GameServer*>(orvani::SDK::GameServer());
}

} // namespace

MainScreenServices::MainScreenServices(
    INavigation& navigation, LocalStoragePrefs& prefs, PostcardSceneHost& postcardScene)
    : navigation_(navigation)
    , prefs_(prefs)
    , postcardScene_(postcardScene)
{ }

engine::Task<> MainScreenServices::ShowStartupPopups()
{
    auto& popups = PopupManager::Instance();
    popups.IncrementAppStartCount();
    co_await popups.ShowPopups("");
}

engine::Event<std::int64_t>& MainScreenServices::InitCallFailed()
{
    auto* server = Server();
    return server ? server->InitCallFailed : noServerFailures_;
}

bool MainScreenServices::ForceUpdateRequired() const
{
    auto* server = Server();
    return server && server->ShowForceUpdatePopup();
}

void MainScreenServices::ShowForceUpdatePopup()
{
    navigation_.Push<ForceUpdatePopup>(true);
}

bool MainScreenServices::HasOwnServer() const
{
    return dynamic_cast<LumvaleServer*>(orvani::SDK::GameServer()) != nullptr;
}

engine::Task<bool> MainScreenServices::WaitForInitCall(double timeoutSeconds)
{
    auto* server = Server();
    if (!server)
        co_return false;
    std::vector<engine::Task<>> either;
    // WhenAny takes tasks of one type, so this wrapper drops the response. The task is a
    // parameter, not a capture, so it lives in the coroutine's frame after the temporary lambda is
    // gone.
    either.push_back([](engine::Task<orvani::gameserver::InitCallResponse> init) -> engine::Task<> { co_await init; }(
                                                                                     server->InitCallTask()));
    either.push_back(engine::Delay(timeoutSeconds));
    co_await engine::WhenAny(std::move(either));
    // Asks the server, not which task finished first: with a timeout of 5, a call still open after
    // five seconds gives false and is not cancelled here.
    co_return server->IsInitCallTaskCompleted();
}

std::optional<std::vector<RewardConfig>> MainScreenServices::SoftUpdateOffer() const
{
    auto* server = Server();
    if (!server || !server->IsInitCallTaskCompleted())
        return std::nullopt;
    const auto response = MergeInitCallResponse::From(server->InitCallTask().Result());
    if (!response.SoftUpdateConfig || !response.SoftUpdateConfig->Enabled)
        return std::nullopt;
    // A failure to read the rewards drops the whole offer, whereas StoredSoftUpdate skips just the
    // bad entry.
    try {
        return response.SoftUpdateConfig->RewardsAs<RewardConfig>();
    } catch (const std::exception& error) {
        engine::Log::Error(
            std::string("The soft-update offer's rewards are unreadable; no offer is shown: ") + error.what());
        return std::nullopt;
    }
}

engine::Task<> MainScreenServices::ShowSoftUpdatePopup(std::vector<RewardConfig> rewards)
{
    auto* popup = navigation_.Push<AppUpdatePopup>(AppUpdatePopup::SoftUpdateIntent { std::move(rewards) }, true);
    // Without a popup there is nothing to wait for, and the task ends at once.
    if (popup)
        co_await popup->CloseTask();
}

std::optional<StoredSoftUpdateReward> MainScreenServices::StoredSoftUpdate()
{
    const auto& data = prefs_.Data();
    if (!data.RewardsForSoftUpdate || !data.SoftUpdateVersion)
        return std::nullopt;
    StoredSoftUpdateReward stored { *data.SoftUpdateVersion, {} };
    for (const auto& reward : *data.RewardsForSoftUpdate) {
        // Caught per entry: if the second of three rewards is unreadable, the first and third are
        // still returned. If none can be read, the version comes back with an empty list.
        try {
            stored.Rewards.push_back(reward.get<RewardConfig>());
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("A stored soft-update reward is unreadable and skipped: ") + error.what());
        }
    }
    return stored;
}

void MainScreenServices::ClearStoredSoftUpdate()
{
    // Both fields go before the one Save, so the stored state never keeps half of the pair from
    // here.
    prefs_.Data().SoftUpdateVersion.reset();
    prefs_.Data().RewardsForSoftUpdate.reset();
    prefs_.Save();
}

std::string MainScreenServices::AppVersion() const
{
    return orvani::SDK::Stats().AppVersion();
}

void MainScreenServices::ShowPostcardDownloadMessage(bool success, UIScreenWithoutIntent& sourceScreen)
{
    if (success)
        navigation_.Push<NextPostcardDownloadFinishedScreen>(
            NextPostcardDownloadFinishedScreenIntent { &sourceScreen }, true);
    else
        navigation_.Push<DownloadFailedScreen>(true);
}

IMetagameLobby* MainScreenServices::PushLobby(std::shared_ptr<Order> completedOrder)
{
    // Show() runs while the intent is built, so the scene is requested before the lobby is pushed.
    return navigation_.Push<MetagameScreen>(
        MetagameScreenIntent { postcardScene_.Show(), std::move(completedOrder) }, true);
}

float MainScreenServices::ResetPostcardScenePosition()
{
    auto* scene = postcardScene_.Current();
    return scene ? scene->ResetPosition() : 0.0f;
}

void MainScreenServices::SetPostcardSceneInteractable(bool interactable)
{
    // Without a current scene the setting is dropped, not remembered for the next one.
    if (auto* scene = postcardScene_.Current())
        scene->SetInteractable(interactable);
}

bool MainScreenServices::IsAnyTutorialActive() const
{
    return tutorials_ && tutorials_->IsAnyTutorialActive();
}

} // namespace lumvale
