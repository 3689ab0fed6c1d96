/*
 * Keeps the player's place in the postcard story and the orders that go with it. Runtime postcards
 * and orders share their records with data_, so a change made through them is what the next Save
 * writes. Load reads the record, SetupPostcardsAndOrders builds the runtime objects from it, and
 * only then are owed rewards paid and a waiting move to the next postcard tried. Progress is
 * announced through the album's own events, whose handlers here start orders, report them and
 * save.
 */
#include "progression/PostcardAlbum.h"

#include "board/UnixTimestamp.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "shell/MergeSave.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace lumvale {

namespace {

constexpr const char* LastCompletedPostcardId = "last_completed_postcard_id";
constexpr const char* DateOfLastCompletedPostcard = "date_of_last_completed_postcard";
constexpr const char* LastCompletedStoryOrderId = "last_completed_story_order_id";
constexpr const char* CurrentPostcardIdAttribute = "current_postcard_id";
constexpr const char* CurrentStoryOrders = "current_story_orders";
constexpr const char* None = "none";

// Completed first, then partially completed, then not completed; a finished order counts as
// completed.
int CompletenessRank(const Order& order)
{
    // Asked before CurrentTask, so a current task is read only from an order that still has one.
    if (order.AllTasksCompleted())
        return 0;
    switch (order.CurrentTask().GetCompletenessState()) {
    case OrderTask::StateOfCompleteness::Completed:
        return 0;
    case OrderTask::StateOfCompleteness::PartiallyCompleted:
        return 1;
    case OrderTask::StateOfCompleteness::NotCompleted:
        break;
    }
    return 2;
}

} // namespace

PostcardAlbum::PostcardAlbum(const Services& services, const OrderCompletionServices& completion)
    : services_(services)
    , completion_(completion)
{
    // The album listens to its own events, so raising one of these three also brings the reports
    // and order starts in the handlers. The lambdas hold this, which stays valid because the album
    // can be neither copied nor moved.
    ownSubscriptions_.push_back(CurrentPostcardChanged.Subscribe([this](std::string) { OnCurrentPostcardChanged(); }));
    ownSubscriptions_.push_back(NewOrderStarted.Subscribe([this](Order& order) { OnNewOrderStarted(order); }));
    ownSubscriptions_.push_back(
        PostcardUnlocked.Subscribe([this](Postcard& postcard) { OnPostcardUnlocked(postcard); }));
}

// ---- Start and persistence -----------------------------------------------------------------------

void PostcardAlbum::Load()
{
    // Dropping earlier subscriptions lets Load run again without one level or download event
    // reaching its handler twice.
    collaboratorSubscriptions_.clear();
    collaboratorSubscriptions_.push_back(services_.playerModel.LevelUpdated.Subscribe(
        [this](std::int32_t newLevel, std::int32_t oldLevel) { OnLevelUpdated(newLevel, oldLevel); }));
    collaboratorSubscriptions_.push_back(services_.downloader.PostcardDownloadCompleted().Subscribe(
        [this](std::string id, bool success) { OnPostcardDownloadCompleted(id, success); }));
    auto saved = MergeSave::CloudLoad<std::optional<PostcardAlbumData>>(PostcardAlbumData::StorageKey, std::nullopt);
    if (saved) {
        data_ = std::move(*saved);
    } else {
        // Saved at once, so CurrentPostcardId, which reads storage, gives the same postcard as the
        // album.
        data_ = NewRecord();
        Save();
    }
    // The postcards must exist before the payments: PayFinishedPostcards finds each reward through
    // the runtime list built here.
    SetupPostcardsAndOrders();
    PayPendingOrderRewards();
    PayFinishedPostcards();
    // A finish stamp on the current postcard means the story has not moved on from it yet. If the
    // next art is still missing now, OnPostcardDownloadCompleted can make the move later.
    if (currentPostcard_ && currentPostcard_->Data().CompleteTime != 0)
        TryAssignNextPostcard();
    SetLastCompletedAttributes();
}

// Compares the finish stamps in the album with the paid ids in the player's record. With p1 and p2
// finished and only p1 recorded as paid, p2 is claimed.
void PostcardAlbum::PayFinishedPostcards()
{
    auto& player = services_.playerModel;
    std::vector<std::string> finished;
    for (const auto& record : data_.Postcards)
        if (record->CompleteTime != 0)
            finished.push_back(record->Id);
    // An absent list is not the same as an empty one: absent takes the finished postcards as paid,
    // empty pays them.
    if (!player.Data().PaidPostcards) {
        // A record from before the list: those postcards were paid before their finish was stamped.
        player.RecordPaidPostcards(finished);
        return;
    }
    for (const auto& id : finished) {
        if (player.HasPaidPostcardReward(id))
            continue;
        const auto postcard = GetPostcardById(id);
        const auto* config = postcard ? postcard->Config() : nullptr;
        // Without its config the reward is unknown. The id is not recorded as paid, so the next
        // load tries again.
        if (!config) {
            engine::Log::Error(
                "The reward of finished postcard \"" + id + "\" cannot be paid: its record is not loaded");
            continue;
        }
        engine::Log::Info("Paying the reward of finished postcard \"" + id + "\"");
        player.ClaimPostcardReward(id, *completion_.rewardFactory.Create(config->Rewards), false);
    }
}

void PostcardAlbum::Save()
{
    MergeSave::CloudSave(PostcardAlbumData::StorageKey, data_);
    services_.gameSave.SaveToCloud();
}

std::string PostcardAlbum::CurrentPostcardId()
{
    // Reads storage instead of data_, so the answer does not depend on Load having run. Without a
    // record it gives the id NewRecord would pick.
    const auto saved
        = MergeSave::CloudLoad<std::optional<PostcardAlbumData>>(PostcardAlbumData::StorageKey, std::nullopt);
    if (saved)
        return saved->CurrentPostcardId;
    if (const auto* first = FirstPreview())
        return first->Id;
    throw std::runtime_error("No saved postcard album and no postcard list entry at position 1");
}

PostcardAlbumData PostcardAlbum::NewRecord()
{
    PostcardAlbumData record;
    record.PrioritizedTaskOrders.emplace();
    if (const auto* first = FirstPreview())
        record.CurrentPostcardId = first->Id;
    else
        engine::Log::Error("The postcard list has no entry at position 1; the new album has no current postcard");
    services_.liveOps.SetAttribute(LastCompletedPostcardId, None);
    return record;
}

// Throws away the runtime postcards and random orders and builds them again from data_, at load
// and at each move to another postcard.
void PostcardAlbum::SetupPostcardsAndOrders()
{
    postcards_.clear();
    randomOrders_.clear();
    for (const auto& record : data_.Postcards)
        postcards_.push_back(services_.postcardFactory.Create(record));

    // CurrentPostcardChanged fires inside this call, before the random orders are rebuilt. A Save
    // made by its handlers still keeps them, because it writes the records in data_ and not the
    // runtime list.
    SetCurrentPostcard(PreparePostcard(data_.CurrentPostcardId));
    const auto hasRecord = std::any_of(data_.Postcards.begin(), data_.Postcards.end(),
        [&](const std::shared_ptr<PostcardData>& record) { return record->Id == data_.CurrentPostcardId; });
    // With neither a saved record nor a config for the current id, setup stops here; the random
    // orders stay in data_ without runtime objects.
    if (!hasRecord || !currentPostcard_)
        return;

    // Gives the next postcard its record and runtime object ahead of time if its config is loaded.
    // The current postcard stays the same.
    if (const auto next = GetNextPostcardId())
        PreparePostcard(*next);
    for (const auto& record : data_.RandomOrders)
        randomOrders_.push_back(services_.orderFactory.Create(record));
    currentPostcard_->SetExpertOrders();
    DiscoverAllCurrentlyAvailableItems();
}

// Finds the postcard for an id or makes one from its config; null when there is neither. A new
// record is not saved here but goes out with the next Save.
std::shared_ptr<Postcard> PostcardAlbum::PreparePostcard(const std::string& id)
{
    const auto saved = std::any_of(data_.Postcards.begin(), data_.Postcards.end(),
        [&](const std::shared_ptr<PostcardData>& record) { return record->Id == id; });
    // The saved record is looked for before the config, so progress already made is not replaced
    // by a fresh record.
    if (saved) {
        const auto postcard = std::find_if(postcards_.begin(), postcards_.end(),
            [&](const std::shared_ptr<Postcard>& candidate) { return candidate->Id() == id; });
        return postcard == postcards_.end() ? nullptr : *postcard;
    }
    const auto* config = services_.configs.GetPostcardConfig(id);
    if (!config)
        return nullptr;
    auto record = std::make_shared<PostcardData>(*config);
    // One record serves both data_ and the runtime postcard. Records stay in the order they were
    // first prepared, which SetLastCompletedAttributes relies on to find the previous postcard.
    data_.Postcards.push_back(record);
    postcards_.push_back(services_.postcardFactory.Create(std::move(record)));
    return postcards_.back();
}

// Without a postcard (its file is not loaded) the saved current id stays as it is: the player's
// place in the story is never lost to a missing file.
void PostcardAlbum::SetCurrentPostcard(std::shared_ptr<Postcard> postcard)
{
    // Compares objects, not ids: a postcard rebuilt under the same id still counts as a change and
    // is announced.
    if (postcard == currentPostcard_)
        return;
    currentPostcard_ = std::move(postcard);
    if (!currentPostcard_)
        return;
    data_.CurrentPostcardId = currentPostcard_->Id();
    CurrentPostcardChanged.Invoke(data_.CurrentPostcardId);
}

// Fills in live-ops attributes that are absent, working them out from the saved records, and
// leaves present ones alone.
void PostcardAlbum::SetLastCompletedAttributes()
{
    const auto current = std::find_if(data_.Postcards.begin(), data_.Postcards.end(),
        [&](const std::shared_ptr<PostcardData>& record) { return record->Id == data_.CurrentPostcardId; });
    const PostcardData* currentRecord = current == data_.Postcards.end() ? nullptr : current->get();
    // With records p1, p2, p3 and p2 current, the previous one is p1. With p1 current there is
    // none, which also keeps std::prev off the first element.
    const PostcardData* previous
        = current == data_.Postcards.end() || current == data_.Postcards.begin() ? nullptr : std::prev(current)->get();

    if (!services_.liveOps.HasAttribute(LastCompletedPostcardId)) {
        services_.liveOps.SetAttributes({
            { LastCompletedPostcardId, previous ? nlohmann::json(previous->Id) : nlohmann::json(None) },
            { DateOfLastCompletedPostcard, previous ? previous->CompleteTime : std::int64_t { 0 } },
        });
    }
    if (!services_.liveOps.HasAttribute(LastCompletedStoryOrderId)) {
        std::string last = None;
        // Ids are added at the back, so back() is the latest. A postcard just begun has none, and
        // the previous postcard's last order is used instead.
        if (currentRecord && !currentRecord->CompletedOrderIds.empty())
            last = currentRecord->CompletedOrderIds.back();
        else if (previous && !previous->CompletedOrderIds.empty())
            last = previous->CompletedOrderIds.back();
        services_.liveOps.SetAttribute(LastCompletedStoryOrderId, last);
    }
}

// ---- Queries -------------------------------------------------------------------------------------

std::optional<std::string> PostcardAlbum::GetCurrentPostcardId() const
{
    if (!currentPostcard_)
        return std::nullopt;
    return currentPostcard_->Id();
}

std::optional<std::string> PostcardAlbum::GetNextPostcardId() const
{
    if (!currentPostcard_)
        return std::nullopt;
    const auto* config = currentPostcard_->Config();
    if (!config)
        return std::nullopt;
    const auto& previews = services_.configs.PostcardPreviews();
    // The story follows Position, not the sequence of the list. From position 4 only an entry at 5
    // counts; if the list goes on at 6, there is no next postcard.
    const auto next = std::find_if(previews.begin(), previews.end(),
        [&](const PostcardPreviewConfig& entry) { return entry.Position == config->Position + 1; });
    if (next == previews.end())
        return std::nullopt;
    return next->Id;
}

// The result points into the configs' own list, so it must not be kept beyond that list.
const PostcardPreviewConfig* PostcardAlbum::FindPreview(const std::string& id) const
{
    const auto& previews = services_.configs.PostcardPreviews();
    const auto entry = std::find_if(
        previews.begin(), previews.end(), [&](const PostcardPreviewConfig& candidate) { return candidate.Id == id; });
    return entry == previews.end() ? nullptr : &*entry;
}

const PostcardPreviewConfig* PostcardAlbum::FirstPreview() const
{
    const auto& previews = services_.configs.PostcardPreviews();
    const auto entry = std::find_if(previews.begin(), previews.end(),
        [](const PostcardPreviewConfig& candidate) { return candidate.Position == 1; });
    return entry == previews.end() ? nullptr : &*entry;
}

const PostcardPreviewConfig* PostcardAlbum::CurrentPostcardPreviewConfig() const
{
    return currentPostcard_ ? FindPreview(currentPostcard_->Id()) : nullptr;
}

const PostcardPreviewConfig* PostcardAlbum::NextPostcardPreviewConfig() const
{
    const auto next = GetNextPostcardId();
    return next ? FindPreview(*next) : nullptr;
}

std::shared_ptr<Postcard> PostcardAlbum::GetPostcardById(const std::string& id) const
{
    const auto postcard = std::find_if(postcards_.begin(), postcards_.end(),
        [&](const std::shared_ptr<Postcard>& candidate) { return candidate->Id() == id; });
    return postcard == postcards_.end() ? nullptr : *postcard;
}

// The first check that applies wins. Take a reachable postcard that is not current, with unlock
// level 9 and a player at 7: it is NotDownloaded without its art, NeedExperience with it, and None
// once the player reaches 9.
PostcardStatus PostcardAlbum::GetPostcardStatus(const std::optional<std::string>& id) const
{
    if (!id)
        return PostcardStatus::NoPostcardsAvailable;
    if (currentPostcard_ && currentPostcard_->Id() == *id) {
        if (currentPostcard_->IsLocked())
            return PostcardStatus::NeedExperience;
        return currentPostcard_->IsCompleted() ? PostcardStatus::Passed : PostcardStatus::Active;
    }
    if (services_.downloader.GetPostcardReachability(*id) == PostcardReachability::NotReachable)
        return PostcardStatus::NoPostcardsAvailable;
    if (!services_.downloader.IsPostcardAssetDownloaded(*id))
        return PostcardStatus::NotDownloaded;
    const auto* entry = FindPreview(*id);
    if (entry && services_.playerModel.Level() < entry->UnlockLevel)
        return PostcardStatus::NeedExperience;
    return PostcardStatus::None;
}

std::vector<std::shared_ptr<Order>> PostcardAlbum::GetCurrentOrders() const
{
    if (!currentPostcard_)
        return {};
    auto orders = currentPostcard_->GetCurrentStoryOrders();
    orders.insert(orders.end(), randomOrders_.begin(), randomOrders_.end());
    return orders;
}

std::vector<std::shared_ptr<Order>> PostcardAlbum::GetCurrentOrderedOrders() const
{
    std::vector<std::shared_ptr<Order>> ordered;
    GetCurrentOrderedOrders(ordered);
    return ordered;
}

void PostcardAlbum::GetCurrentOrderedOrders(std::vector<std::shared_ptr<Order>>& ordered) const
{
    ordered.clear();
    if (!currentPostcard_)
        return;
    currentPostcard_->AppendCurrentStoryOrders(ordered);
    // Marks the border between story and random orders, which get different sort keys below.
    const auto storyCount = ordered.size();
    ordered.insert(ordered.end(), randomOrders_.begin(), randomOrders_.end());

    const auto prioritized = [this](const std::string& expert) {
        return data_.PrioritizedTaskOrders
            && std::any_of(data_.PrioritizedTaskOrders->begin(), data_.PrioritizedTaskOrders->end(),
                [&](const auto& entry) { return entry->ExpertId == expert; });
    };
    // Sort keys are taken once per order, not once per comparison; the index keeps equal keys in
    // their order, as a stable sort would, without its buffer.
    auto& keys = orderSortKeys_;
    keys.clear();
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        // Refers to the order itself and not to the pointer in the list, so it stays valid when
        // that pointer is moved into the key.
        const auto& order = *ordered[i];
        // Story orders negate the start time to put the newest first: starts of 100 and 200 become
        // -100 and -200, so 200 leads. Their priority is fixed at 0, since experts do not count
        // for them.
        if (i < storyCount)
            keys.push_back({ 0, CompletenessRank(order), 0, -order.Data().StartedAt, i, std::move(ordered[i]) });
        else
            keys.push_back({ 1, CompletenessRank(order), prioritized(order.Data().Config->Expert) ? 0 : 1,
                order.Data().StartedAt, i, std::move(ordered[i]) });
    }
    // An earlier field outweighs all later ones. Two random orders of rank 2, a prioritised one
    // started at 300 and another started at 100, get (1, 2, 0, 300) and (1, 2, 1, 100), so the
    // prioritised one leads although it is newer.
    std::sort(keys.begin(), keys.end(), [](const OrderSortKey& a, const OrderSortKey& b) {
        return std::tie(a.group, a.rank, a.priority, a.time, a.index)
            < std::tie(b.group, b.rank, b.priority, b.time, b.index);
    });
    for (std::size_t i = 0; i < keys.size(); ++i)
        ordered[i] = std::move(keys[i].order);
    // The buffer is shared by all calls, so two must never overlap. Clearing it keeps its capacity
    // for the next one.
    keys.clear();
}

// ---- Story progress ------------------------------------------------------------------------------

void PostcardAlbum::UnlockPostcard()
{
    if (!currentPostcard_) {
        engine::Log::Error("No current postcard to unlock");
        return;
    }
    // Holds the postcard for the whole call, even if a handler makes another one current.
    const auto postcard = currentPostcard_;
    postcard->Data().StartTime = UnixTimestamp::GetTotalSeconds();
    Save();
    PostcardUnlocked.Invoke(*postcard);
}

// Stamps, saves and reports the finish, but neither pays the reward nor moves on. The stamp is
// what lets PayFinishedPostcards see later that a reward is due.
void PostcardAlbum::SetPostcardFinishTime()
{
    if (!currentPostcard_) {
        engine::Log::Error("No current postcard to finish");
        return;
    }
    const auto postcard = currentPostcard_;
    auto& record = postcard->Data();
    record.CompleteTime = UnixTimestamp::GetTotalSeconds();
    Save();

    std::int64_t seconds = 0;
    // Without a length to report, only the quest event is left out; the live-ops attributes still
    // go out.
    if (record.GetTimeSpendForComplete(seconds)) {
        QuestReport event;
        event.Name = QuestReport::CompleteQuest;
        event.ArgumentType = QuestReport::PostcardArgumentType;
        event.ArgumentValue = record.Id;
        event.ScreenName = QuestReport::HomeScreen;
        event.Payload
            = std::map<std::string, std::string> { { QuestReport::PayloadQuestLength, std::to_string(seconds) } };
        services_.analytics.LogQuestEvent(event);
    }

    std::map<std::string, nlohmann::json> attributes {
        { LastCompletedPostcardId, record.Id },
        { DateOfLastCompletedPostcard, record.CompleteTime },
    };
    // With no next postcard to reach, the current one is reported as "none". Otherwise the
    // attribute is left to OnCurrentPostcardChanged at the move.
    if (GetPostcardStatus(GetNextPostcardId()) == PostcardStatus::NoPostcardsAvailable)
        attributes[CurrentPostcardIdAttribute] = None;
    services_.liveOps.SetAttributes(attributes);
    services_.liveOps.Trigger("postcard_completed", { { "postcard_id", record.Id } });

    // Acquisition events stop after position 5: the third postcard logs "Postcard_3_complete", the
    // sixth nothing.
    if (const auto* config = postcard->Config(); config && config->Position <= 5)
        services_.analytics.LogUserAcquisition(engine::Format("Postcard_{0}_complete", config->Position));
}

void PostcardAlbum::TryAssignNextPostcard()
{
    const auto next = GetNextPostcardId();
    if (!next || !services_.downloader.IsPostcardAssetDownloaded(*next))
        return;
    // A copy of the old id, needed below to remove its art after data_ has moved on.
    const auto previous = data_.CurrentPostcardId;
    data_.CurrentPostcardId = *next;
    // Saved before the rebuild, so a run that ends during it loads with the new postcard.
    Save();
    SetupPostcardsAndOrders();
    postcardCompleted_.Invoke(*next);
    NextPostcardAssigned.Invoke(*next);

    // Only art that came as an asset bundle is deleted, and only after the listeners have heard of
    // the move.
    if (services_.downloader.GetPostcardReachability(previous) != PostcardReachability::ReachableAssetBundle)
        return;
    const auto* entry = FindPreview(previous);
    if (!entry || entry->BundleId.empty()) {
        engine::Log::Error("Can't find bundle id for delete");
        return;
    }
    services_.bundles.DeleteBundle(entry->BundleId);
}

void PostcardAlbum::DiscoverAllCurrentlyAvailableItems()
{
    std::vector<std::string> itemIds;
    for (const auto& order : GetCurrentOrders()) {
        // Only current tasks count, and a finished order has none. Items of later tasks wait until
        // a later call finds those tasks current.
        if (order->AllTasksCompleted())
            continue;
        for (const auto& item : order->CurrentTask().RequiredItems())
            itemIds.push_back(item.Id);
    }
    if (!itemIds.empty())
        services_.itemRegistry.DiscoverItems(ItemRegistry::DiscoveryLevel::Silhouette, itemIds);
}

Order& PostcardAlbum::AppendRandomOrder(std::shared_ptr<OrderData> record)
{
    // Copied here and moved on the next line, so the saved list and the runtime order share one
    // record. Nothing is saved yet, and the returned reference lasts only while the order lives.
    data_.RandomOrders.push_back(record);
    randomOrders_.push_back(services_.orderFactory.Create(std::move(record)));
    return *randomOrders_.back();
}

void PostcardAlbum::StartNewOrders()
{
    if (!currentPostcard_)
        return;
    for (const auto& order : currentPostcard_->GetCurrentStoryOrders()) {
        // Zero means not started. The stamp is set before the event, so a nested or repeated call
        // announces only orders that are new on offer.
        if (order->Data().StartedAt != 0)
            continue;
        order->Data().StartedAt = UnixTimestamp::GetTotalSeconds();
        NewOrderStarted.Invoke(*order);
    }
}

// ---- Own handlers --------------------------------------------------------------------------------

void PostcardAlbum::OnCurrentPostcardChanged()
{
    if (!currentPostcard_)
        return;
    const auto& postcard = *currentPostcard_;
    // A locked or completed postcard is reported as "none", so only a playable one shows as
    // current.
    services_.liveOps.SetAttribute(
        CurrentPostcardIdAttribute, postcard.IsCompleted() || postcard.IsLocked() ? None : postcard.Id());
    StartNewOrders();
    auto ids = nlohmann::json::array();
    for (const auto& order : postcard.GetCurrentStoryOrders())
        ids.push_back(order->Id());
    services_.liveOps.SetAttribute(CurrentStoryOrders, ids);
}

// StartNewOrders raises this for story orders, hence the fixed sub-game. StartedAt is already
// stamped by then, so the closing Save stores it too.
void PostcardAlbum::OnNewOrderStarted(Order& order)
{
    QuestReport event;
    event.Name = QuestReport::NewQuest;
    event.ArgumentType = QuestReport::OrderArgumentType;
    event.ArgumentValue = order.Id();
    event.ScreenName = QuestReport::HomeScreen;
    event.SubGame = QuestReport::StoryOrderSubGame;
    event.Payload
        = std::map<std::string, std::string> { { QuestReport::PayloadDetails, std::to_string(order.TaskCount()) } };
    services_.analytics.LogQuestEvent(event);
    services_.liveOps.Trigger("order_unlocked", { { "order_id", order.Id() } });
    order.StartOrder();
    Save();
}

void PostcardAlbum::OnPostcardUnlocked(Postcard& postcard)
{
    QuestReport event;
    event.Name = QuestReport::NewQuest;
    event.ArgumentType = QuestReport::PostcardArgumentType;
    event.ArgumentValue = postcard.Id();
    event.ScreenName = QuestReport::HomeScreen;
    services_.analytics.LogQuestEvent(event);
    services_.liveOps.Trigger("postcard_unlocked", { { "postcard_id", postcard.Id() } });
    StartNewOrders();
}

void PostcardAlbum::OnLevelUpdated(std::int32_t newLevel, std::int32_t oldLevel)
{
    if (!currentPostcard_)
        return;
    const auto* config = currentPostcard_->Config();
    // True only for the step that crosses the unlock level, even when levels are skipped: with
    // unlock level 5, going from 4 to 6 fires and from 5 to 6 does not.
    if (config && oldLevel < config->UnlockLevel && newLevel >= config->UnlockLevel)
        CurrentPostcardUnlocked.Invoke();
}

void PostcardAlbum::OnPostcardDownloadCompleted(const std::string& postcardId, bool success)
{
    if (!currentPostcard_)
        return;
    const auto next = GetNextPostcardId();
    // Ignores downloads of other postcards, and the next one's while the current one is not yet
    // passed.
    if (!next || *next != postcardId || GetPostcardStatus(currentPostcard_->Id()) != PostcardStatus::Passed)
        return;
    // Moves before the event, so on success the listeners already see the new postcard. A failure
    // is only passed on as false.
    if (success)
        TryAssignNextPostcard();
    PendingPostcardDownloadingFinished.Invoke(success);
}

} // namespace lumvale
