/*
 * Connects the item panel to the ads manager for one scene. The determiners decide whether a video
 * may be shown, ShowRewardedVideo plays it and reports the outcome, and OnRewardedVideoWatched
 * counts it and sends the analytics event. The manager is looked up on each use, since there may
 * be none.
 */
#include "shop/ItemRewardedVideos.h"

#include "platform/core/Log.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"
#include "shop/LumvaleAdManager.h"

namespace lumvale {

ItemRewardedVideos::ItemRewardedVideos(const ProducerItemRewardedVideoShowDeterminer::Factory& producers,
    const BubbledItemRewardedVideoShowDeterminer::Factory& bubbles, AdStatsSave& adStats)
    : producers_(producers)
    , bubbles_(bubbles)
    , adStats_(adStats)
{
    // Both manager events become the one VideoUnavailable event. Without a manager at construction
    // nothing is subscribed, so it is never raised.
    if (auto* ads = LumvaleAdManager::Instance()) {
        failedToDisplay_ = ads->RewardedVideoFailedToDisplay.Subscribe([this] { videoUnavailable_.Invoke(); });
        expired_ = ads->RewardedVideoExpired.Subscribe([this] { videoUnavailable_.Invoke(); });
    }
}

ItemRewardedVideos::~ItemRewardedVideos()
{
    *alive_ = false;
}

// Creates a determiner for each question, which writes its answer's detail into state.
bool ItemRewardedVideos::CanShowProducerVideo(const std::shared_ptr<Item>& item, int& state)
{
    return producers_.Create(item)->CanShowRewardedVideo(state);
}

bool ItemRewardedVideos::CanShowBubbleVideo(const std::shared_ptr<Item>& item, int& state)
{
    return bubbles_.Create(item)->CanShowRewardedVideo(state);
}

void ItemRewardedVideos::ShowRewardedVideo(
    const std::string& placement, const std::string& itemId, std::function<void(bool)> completed)
{
    auto* ads = LumvaleAdManager::Instance();
    if (!ads) {
        engine::Log::Error("Rewarded video is not enabled on GS");
        completed(false);
        return;
    }
    // The manager lives for the process; the caller's board and screens only for this scene.
    ads->ShowRewardedVideo(
        placement,
        [alive = alive_, completed = std::move(completed)](bool rewarded) {
            // The callback shares ownership of the flag, so it can still read it after this object
            // is gone; the destructor has set it to false by then.
            if (*alive)
                completed(rewarded);
        },
        orvani::AdManager::Params { { "item_id", itemId } });
}

void ItemRewardedVideos::OnRewardedVideoWatched(const std::string& type, const std::string& placement)
{
    // Counted and saved first, so the watch is recorded even when an early return below skips the
    // event. The type selects the counter, while the placement goes only into the event.
    adStats_.AdvanceTypedNumberOfRewardedVideosWatched(type);
    auto* ads = LumvaleAdManager::Instance();
    if (!ads)
        return;
    auto values = ads->GetRewardedAdValuesForReceiveRewarded();
    if (!values)
        return;
    (*values)["placement"] = placement;
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(AdReceivedRewardedEvent(MergeEvent::Payload(values->begin(), values->end())));
}

} // namespace lumvale
