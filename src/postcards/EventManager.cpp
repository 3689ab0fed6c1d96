/*
 * Load subscribes one small handler to each model and screen event. Handlers for story events pass
 * a trigger type and value to Match, which scans the cutscene catalogue and hands every fitting
 * record to the cutscene manager; other handlers unlock gated features directly. Start-up is one
 * more event: it replays pending cutscenes, clears the foreground or fires the first-start
 * trigger. The lobby's own events are subscribed separately when its screen is pushed, because
 * they belong to that screen and not to the model.
 */
#include "postcards/EventManager.h"

#include "board/BoardLogic.h"
#include "board/PlayerModel.h"
#include "platform/core/Log.h"
#include "postcards/CutsceneCatalog.h"
#include "postcards/CutsceneManager.h"
#include "postcards/IPostcardForeground.h"
#include "postcards/IStoryFunnel.h"
#include "postcards/MetagameScreen.h"
#include "postcards/StoryAnalytics.h"
#include "progression/ExpertManager.h"
#include "progression/Order.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"
#include "services/analytics/Analytics.h"
#include "shell/FunnelAttributesManager.h"
#include "shell/GameEvents.h"
#include "shell/LocalStoragePrefs.h"
#include "shell/LumvaleAnalyticEvents.h"

#include <algorithm>

namespace lumvale {

namespace {

constexpr const char* PostcardUnlockedTrigger = "postcard_unlocked";
constexpr const char* ExpertUnlockedTrigger = "expert_unlocked";
constexpr const char* OrderCompletedTrigger = "order_completed";
constexpr const char* AssetDisplayedTrigger = "asset_displayed";
constexpr const char* GameScreenName = "Game_Screen";
// The order of the first postcard whose completion opens the shop.
constexpr std::int32_t ShopUnlockOrderPosition = 8;
// Past this the start funnel logs nothing more; the stored count stops here too.
constexpr std::int32_t CutsceneStartCountCap = 3;

} // namespace

// Copies a bundle of references, so every service in it must outlive the manager.
EventManager::EventManager(const Services& services)
    : services_(services)
{ }

void EventManager::Load(engine::Event<bool>& applicationStarted)
{
    // The handlers capture this, so their handles are kept as members. Nothing empties this list
    // first: a second call would add a second set of handlers, and each event would then be
    // handled twice.
    subscriptions_.push_back(
        services_.experts.ExpertUnlocked.Subscribe([this](Expert& expert) { OnExpertUnlocked(expert); }));
    subscriptions_.push_back(
        services_.album.PostcardCompleted().Subscribe([this](const std::string&) { OnPostcardCompleted(); }));
    subscriptions_.push_back(
        services_.album.OrderCompleted.Subscribe([this](Order& order) { OnOrderCompleted(order); }));
    subscriptions_.push_back(
        services_.album.OrderCompletedInModel.Subscribe([this](Order& order) { OnOrderCompletedInModel(order); }));
    subscriptions_.push_back(
        services_.album.CurrentPostcardUnlocked.Subscribe([this] { OnCurrentPostcardUnlocked(); }));
    subscriptions_.push_back(applicationStarted.Subscribe([this](bool) { OnApplicationStarted(); }));
    subscriptions_.push_back(services_.board.Invalidate.Subscribe([this] { OnBoardInvalidated(); }));
    subscriptions_.push_back(
        services_.navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* screen) { OnScreenPushed(screen); }));
}

void EventManager::ShowCutscene(std::shared_ptr<const CutsceneConfig> config)
{
    services_.cutscenes.Add(std::move(config));
}

void EventManager::Match(const std::string& triggerType, const std::string& value, bool matchAll)
{
    // A copy: an add can start a request whose handlers read the catalogue again.
    const auto records = services_.catalog.Cutscenes();
    // Several records may fit, and each is queued in catalogue order. The type must be equal in
    // every case; matchAll only waives the value, so an empty value with matchAll takes every
    // record of that type.
    for (const auto& record : records) {
        if (record->TriggerType != triggerType || (!matchAll && record->TriggerValue != value))
            continue;
        ShowCutscene(record);
        if (triggerType == OrderCompletedTrigger)
            LogOrderCutsceneStart(*record);
    }
}

void EventManager::LogOrderCutsceneStart(const CutsceneConfig& config)
{
    const std::string name = LumvaleAnalyticEvents::CutsceneStartFunnelCount;
    // Stored 0 logs and becomes 1, 1 logs and becomes 2, 2 becomes 3 without a log, and 3 is
    // neither logged nor written again.
    const auto count = services_.funnelAttributes.GetAttribute(name);
    if (count <= 1)
        storyanalytics::LogFunnel(
            config.Id + "_" + LumvaleAnalyticEvents::FunnelStartValue, services_.funnel.FunnelTime());
    const auto next = std::min(count + 1, CutsceneStartCountCap);
    if (next != count)
        services_.funnelAttributes.SetAttribute(name, next);
}

void EventManager::ShowPendingCutscenes()
{
    auto& pending = services_.prefs.Data().PendingCutscenes;
    const auto& records = services_.catalog.Cutscenes();
    // Before the cutscene files are applied nothing can be told missing.
    if (!records.empty()) {
        const auto before = pending.size();
        // Ids without a record are removed for good, and the preferences are saved only if the
        // list shrank: five ids with two unknown give a warning for 2 and one save.
        std::erase_if(pending, [this](const std::string& id) { return !services_.catalog.Find(id); });
        if (pending.size() != before) {
            engine::Log::Warning("Dropped " + std::to_string(before - pending.size())
                + " pending cutscene(s) that the cutscene files no longer hold");
            services_.prefs.Save();
        }
    }
    // A copy: each add may write the list again.
    const auto ids = pending;
    // The lookup is still checked, because with an empty catalogue the clean-up above is skipped
    // and unknown ids stay in the list for a later call.
    for (const auto& id : ids)
        if (auto record = services_.catalog.Find(id))
            ShowCutscene(std::move(record));
}

// False when there is no current postcard or it has no config, so callers need no check of their
// own.
bool EventManager::IsPostcardAt(int position) const
{
    const auto& postcard = services_.album.CurrentPostcard();
    const auto* config = postcard ? postcard->Config() : nullptr;
    return config && config->Position == position;
}

void EventManager::OnExpertUnlocked(Expert& expert)
{
    Match(ExpertUnlockedTrigger, expert.Id());
}

void EventManager::OnPostcardCompleted()
{
    if (IsPostcardAt(2))
        services_.player.UnlockGatedFeature(AlbumButtonFeature);
    // A postcard that is still locked gives no match here; OnCurrentPostcardUnlocked sends the
    // same trigger for it when the album reports the unlock.
    const auto& postcard = services_.album.CurrentPostcard();
    if (postcard && !postcard->IsLocked())
        Match(PostcardUnlockedTrigger, postcard->Id());
}

void EventManager::OnOrderCompleted(Order& order)
{
    // Both positions count: the order at position 8 opens the shop only while the postcard at
    // position 1 is current.
    if (IsPostcardAt(1) && order.Data().Config->Position == ShopUnlockOrderPosition) {
        services_.player.UnlockGatedFeature(ShopFeature);
        services_.player.Save();
        services_.features.RefreshShopItemProducts();
    }
    // The empty check keeps "none configured" from being compared with order ids at all.
    const auto inventoryOrder = services_.features.InventoryUnlockingStoryOrderId();
    if (!inventoryOrder.empty() && order.Id() == inventoryOrder) {
        services_.player.UnlockGatedFeature(InventoryFeature);
        services_.player.Save();
    }
}

void EventManager::OnOrderCompletedInModel(Order& order)
{
    Match(OrderCompletedTrigger, order.Id());
}

void EventManager::OnCurrentPostcardUnlocked()
{
    if (const auto& postcard = services_.album.CurrentPostcard())
        Match(PostcardUnlockedTrigger, postcard->Id());
}

void EventManager::OnApplicationStarted()
{
    auto& prefs = services_.prefs.Data();
    if (prefs.FirstCutsceneShown) {
        ShowPendingCutscenes();
        return;
    }
    auto& player = services_.player;
    // The order tutorial has been started or finished, so the first-start cutscene is passed over
    // and marked as shown; later starts then take the branch above.
    if (player.IsTutorialCompleted(TutorialType::Order) || player.GetTutorialStep(TutorialType::Order) >= 0) {
        services_.foreground.SetPostcardForeground(std::nullopt);
        prefs.FirstCutsceneShown = true;
        services_.prefs.Save();
        return;
    }
    // This path leaves FirstCutsceneShown as it is; until it is set, each start that gets this far
    // fires the trigger again.
    Match(std::string(CutsceneManager::FirstStartTrigger), {}, true);
}

void EventManager::OnBoardInvalidated()
{
    if (!services_.board.IsFullAndNothingToMerge())
        return;
    // Without an analytics instance only the log is skipped; the inventory unlock below does not
    // depend on it.
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(AdditionalUserFunnelEvent(
            GameScreenName, LumvaleAnalyticEvents::BlockArgumentType, LumvaleAnalyticEvents::GridBlockedArgumentValue)
                                .ToEvent());
    if (!services_.player.IsGatedFeatureUnlocked(InventoryFeature))
        services_.player.UnlockGatedFeature(InventoryFeature);
}

void EventManager::OnScreenPushed(UIScreenWithoutIntent* screen)
{
    auto* lobby = dynamic_cast<MetagameScreen*>(screen);
    if (!lobby)
        return;
    // Drops the handles of an earlier lobby, so only the newest one can trigger asset cutscenes.
    lobby_.clear();
    lobby_.push_back(lobby->MetagameItemAnimated.Subscribe(
        [this](const std::string& itemId) { Match(AssetDisplayedTrigger, itemId); }));
    lobby_.push_back(lobby->Closed.Subscribe([this] { lobby_.clear(); }));
}

} // namespace lumvale
