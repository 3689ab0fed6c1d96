#pragma once

#include "board/ItemRegistry.h"
#include "board/PlayerModel.h"
#include "platform/core/Event.h"
#include "progression/IPostcardDownloader.h"
#include "progression/Order.h"
#include "progression/OrderCompletionServices.h"
#include "progression/Postcard.h"
#include "progression/PostcardRecords.h"
#include "progression/PostcardServices.h"
#include "progression/QuestAnalytics.h"
#include "shell/ConfigLoadServices.h"
#include "shell/IGameSave.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

class IBoardOrderTask;

enum class PostcardStatus : std::int32_t {
    None = 0,
    Active = 1,
    Passed = 2,
    NeedExperience = 3,
    NotDownloaded = 4,
    NoPostcardsAvailable = 5,
};

// The order book and the story progress: the saved album (cloud key "postcard_album"), the runtime
// postcards, the current postcard and the active random orders. One per scene, main thread only.
class PostcardAlbum final : public IPostcardAlbum {
public:
    // The scene's collaborators.
    struct Services {
        const Postcard::Factory& postcardFactory;
        const Order::Factory& orderFactory;
        PlayerModel& playerModel;
        ItemRegistry& itemRegistry;
        const IPostcardConfigs& configs;
        IPostcardDownloader& downloader;
        IPostcardBundles& bundles;
        IAlbumLiveOps& liveOps;
        IQuestAnalytics& analytics;
        IGameSave& gameSave;
    };

    // Only keeps the collaborators: the composition may hand in ones it builds later, so the
    // album subscribes to them when it loads.
    PostcardAlbum(const Services& services, const OrderCompletionServices& completion);
    PostcardAlbum(const PostcardAlbum&) = delete;
    PostcardAlbum& operator=(const PostcardAlbum&) = delete;

    // Both with the id of the new current postcard, PostcardCompleted first.
    engine::Event<std::string> NextPostcardAssigned;
    engine::Event<std::string>& PostcardCompleted() override { return postcardCompleted_; }
    engine::Event<std::string> CurrentPostcardChanged;
    engine::Event<Postcard&> PostcardUnlocked;
    // The player's level reached the current postcard's unlock level.
    engine::Event<> CurrentPostcardUnlocked;
    // The next postcard's download ended while the current one is passed; true on success.
    engine::Event<bool> PendingPostcardDownloadingFinished;
    engine::Event<Order&> NewOrderStarted;
    // A new random order.
    engine::Event<Order&> OrderAdded;
    // An order completed in the model, before its reward sequence.
    engine::Event<Order&> OrderCompletedInModel;
    // The reward sequence of a completed order ended.
    engine::Event<Order&> OrderCompleted;
    // The order matcher changed the progress of some order; null when it names none.
    engine::Event<Order*> OrdersUpdated;
    engine::Event<OrderTask&> OrderTaskCompleted;
    // The reward sequence of a completed task ended.
    engine::Event<OrderTask&> OrderTaskRewardCompleted;
    // The prioritised expert items changed.
    engine::Event<> PrioritizationStatusChanged;

    // Reads "postcard_album" (a new player gets a new record), sets up the postcards and orders and
    // moves on from a postcard completed earlier whose successor was not downloaded then.
    void Load();
    // Writes the whole record and starts an upload.
    void Save();
    // The saved current postcard id, read anew from storage: for start-up, not per frame. Without a
    // saved record, the postcard list's first entry; throws std::runtime_error without either.
    std::string CurrentPostcardId() override;

    std::optional<std::string> GetCurrentPostcardId() const;
    std::optional<std::string> GetNextPostcardId() const;
    const PostcardPreviewConfig* CurrentPostcardPreviewConfig() const;
    const PostcardPreviewConfig* NextPostcardPreviewConfig() const;
    std::shared_ptr<Postcard> GetPostcardById(const std::string& id) const;
    // None stands for "no postcard" (there is no next one).
    PostcardStatus GetPostcardStatus(const std::optional<std::string>& id) const;
    // The current postcard's story orders on offer, then the active random orders.
    std::vector<std::shared_ptr<Order>> GetCurrentOrders() const;
    // The same in display order: story orders by completeness, newest first; then random orders by
    // completeness, prioritised experts first, oldest first.
    std::vector<std::shared_ptr<Order>> GetCurrentOrderedOrders() const;
    // The same into `into` (emptied first); allocates nothing once `into` has room.
    void GetCurrentOrderedOrders(std::vector<std::shared_ptr<Order>>& into) const;

    const std::vector<std::shared_ptr<Postcard>>& Postcards() const { return postcards_; }
    const std::shared_ptr<Postcard>& CurrentPostcard() const { return currentPostcard_; }
    const std::vector<std::shared_ptr<Order>>& RandomOrders() const { return randomOrders_; }
    PostcardAlbumData& Data() { return data_; }
    // Keeps a new active random order with its record; the caller starts and announces it.
    Order& AppendRandomOrder(std::shared_ptr<OrderData> record);
    const PostcardAlbumData& Data() const { return data_; }

    // The postcard scene shows the current postcard playable for the first time.
    void UnlockPostcard();
    // The current postcard's completion is shown.
    void SetPostcardFinishTime();
    // Pays the reward of every finished postcard the player's record does not hold as paid (the
    // run ended between stamping the finish and paying).
    void PayFinishedPostcards();
    // Pays the order rewards the album recorded as owed that the player's record does not hold (the
    // run ended between the two writes), then drops them.
    void PayPendingOrderRewards();
    // Takes off the board the items of completed tasks that it still holds in their cells (the run
    // ended between the album's write and the board's), then drops them. Called once the board is
    // loaded.
    void FinishPendingDeliveries();
    // Moves on to the next postcard once its art is downloaded.
    void TryAssignNextPostcard();
    // Every item the current tasks require becomes at least a silhouette.
    void DiscoverAllCurrentlyAvailableItems();

    // Order completion.
    static constexpr std::int32_t OrderCompleteFunnelBorder = 3;
    static constexpr std::int32_t AllOrdersUACount = 20;
    static constexpr const char* FunnelManagerOrderCompleteKey = "order_complete_count";
    // Completes the current task of its order and all that follows: the order on its last task, the
    // save, the reward (a random order's paid at once, a story order's queued), the reward sequence
    // and the delivery of the items from the board. Any other task is refused with an error.
    void CompleteOrderTask(OrderTask& orderTask, bool calledFromOrderPopup);
    void CompleteOrder(Order& order, bool calledFromOrderPopup);
    // Debug operations: they bypass the board and the reward sequences.
    void CompleteOrdersImmediately(bool withRewards, const std::vector<std::shared_ptr<Order>>& orders);
    void CompletePostcard(bool withRewards);
    void CompletePostcardImmediately(bool withRewards);
    void AssignNextPostcard();
    void SetCurrentPostcardId(const std::string& id);
    void SetCurrentPostcardOrder(std::int32_t position);
    void CompleteTillOrderImmediately(const Order& order, bool withRewards);
    void CompleteTillLastOrder();

private:
    PostcardAlbumData NewRecord();
    void SetupPostcardsAndOrders();
    std::shared_ptr<Postcard> PreparePostcard(const std::string& id);
    void SetCurrentPostcard(std::shared_ptr<Postcard> postcard);
    void StartNewOrders();
    void SetLastCompletedAttributes();
    const PostcardPreviewConfig* FindPreview(const std::string& id) const;
    const PostcardPreviewConfig* FirstPreview() const;

    void OnCurrentPostcardChanged();
    void OnNewOrderStarted(Order& order);
    void OnPostcardUnlocked(Postcard& postcard);
    void OnLevelUpdated(std::int32_t newLevel, std::int32_t oldLevel);
    void OnPostcardDownloadCompleted(const std::string& postcardId, bool success);

    std::shared_ptr<Order> SharedOrder(const Order& order) const;
    void LogOrderCompletion(Order& order, bool calledFromOrderPopup);
    void RemoveRandomOrder(const Order& order);
    // One write of "player_data": the reward (the live one when given) and the grant's id.
    void PayOrderReward(const PendingOrderReward& owed, const Reward* reward);
    // The items the delivery is about to take off the board, with their cells.
    PendingOrderDelivery PendingDeliveryOf(const std::string& grantId, const IBoardOrderTask& delivery) const;
    void OnRewardSequenceTaskComplete(
        IOrderRewardSequence& sequence, const IOrderRewardSequence::CompletionEventArgs& args);
    void OnRewardSequenceComplete(IOrderRewardSequence& sequence);

    struct RunningSequence {
        std::shared_ptr<IOrderRewardSequence> sequence;
        std::vector<engine::Subscription> subscriptions;
        bool finished = false;
    };

    Services services_;
    OrderCompletionServices completion_;
    // Held until they end; dropped at the next completion.
    std::vector<RunningSequence> sequences_;
    PostcardAlbumData data_;
    std::vector<std::shared_ptr<Postcard>> postcards_;
    std::shared_ptr<Postcard> currentPostcard_;
    std::vector<std::shared_ptr<Order>> randomOrders_;
    // The sort keys of GetCurrentOrderedOrders, kept for their buffer.
    struct OrderSortKey {
        int group, rank, priority;
        std::int64_t time;
        std::size_t index;
        std::shared_ptr<Order> order;
    };
    mutable std::vector<OrderSortKey> orderSortKeys_;
    engine::Event<std::string> postcardCompleted_;
    std::vector<engine::Subscription> ownSubscriptions_;
    std::vector<engine::Subscription> collaboratorSubscriptions_;
};

} // namespace lumvale
