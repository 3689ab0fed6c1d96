#pragma once

#include "board/IBoardReports.h"
#include "board/ItemAbilityServices.h"
#include "board/PlayerModel.h"
#include "progression/OrderCompletionServices.h"
#include "progression/PostcardServices.h"
#include "shell/ProducerRechargeableEventManager.h"

namespace lumvale {

class BoardLogic;
class FunnelAttributesManager;
class GameAnalytics;
class GameSave;
class LocalStoragePrefs;
class SessionSummary;

// The shell services as the board and the order book call them. Each forwards to the one shell
// class it is named after.

class FunnelCounters final : public PlayerModel::IFunnelAttributes {
public:
    explicit FunnelCounters(FunnelAttributesManager& funnel)
        : funnel_(funnel)
    { }
    std::int32_t GetAttribute(const std::string& name) override;
    void SetAttribute(const std::string& name, std::int32_t value) override;

private:
    FunnelAttributesManager& funnel_;
};

class CloudUploads final : public PlayerModel::IGameSave {
public:
    explicit CloudUploads(GameSave& gameSave)
        : gameSave_(gameSave)
    { }
    void SaveToCloud() override;

private:
    GameSave& gameSave_;
};

class PrefsSaver final : public PlayerModel::IStoragePrefs {
public:
    explicit PrefsSaver(LocalStoragePrefs& prefs)
        : prefs_(prefs)
    { }
    void Save() override;

private:
    LocalStoragePrefs& prefs_;
};

// The session's counters, and the producer-cooldown funnel step.
class SessionCounters final : public PlayerModel::ISessionSummary, public IItemSession, public IOrderSessionSummary {
public:
    SessionCounters(SessionSummary& summary, ProducerRechargeableEventManager& producers)
        : summary_(summary)
        , producers_(producers)
    { }
    void SetEnergy(std::int32_t energy) override;
    void AddProduceCount() override;
    void OnProducerCooldown() override;
    void AddStoryOrderCompleted() override;
    void AddRandomOrderCompleted() override;

private:
    SessionSummary& summary_;
    ProducerRechargeableEventManager& producers_;
};

// The board's reports: session counters, unlock and sale events, live-ops attributes.
class BoardReports final : public IBoardReports {
public:
    BoardReports(SessionSummary& summary, GameAnalytics& analytics, PlayerModel::ILiveOps& liveOps)
        : summary_(summary)
        , analytics_(analytics)
        , liveOps_(liveOps)
    { }
    void AddMergeCount() override;
    void AddBubblesCount() override;
    void LogUnlockGrid(std::int32_t count) override;
    void LogUnlockItem(const std::string& itemId, std::string_view method) override;
    void LogSale(const std::string& itemId, const Collectable& price, std::int32_t balance) override;
    void SetAttribute(std::string_view name, std::int64_t value) override;

private:
    SessionSummary& summary_;
    GameAnalytics& analytics_;
    PlayerModel::ILiveOps& liveOps_;
};

// The live-ops attribute mirror and the live-ops triggers.
class LiveOpsAttributes final : public IAlbumLiveOps {
public:
    void SetAttribute(const std::string& name, const nlohmann::json& value) override;
    void SetAttributes(const std::map<std::string, nlohmann::json>& values) override;
    void Trigger(const std::string& name, const nlohmann::json& arguments) override;
    bool HasAttribute(const std::string& name) const override;
};

// The game's reminders, through the process's notification manager while one is installed.
class Reminders final : public PlayerModel::IEnergyReminders, public IItemNotifications {
public:
    void ScheduleEnergyRefreshedNotification(std::int64_t seconds) override;
    void ClearAllEnergyRefreshedNotifications() override;
    engine::Task<std::optional<std::string>> ScheduleProducerRefreshedNotification(
        std::string itemName, float seconds) override;
    void CancelProducerRefreshedNotification(const std::string& id) override;
    engine::Task<std::optional<std::string>> ScheduleChestOpenedNotification(
        std::string itemName, float seconds) override;
    void CancelChestOpenedNotification(const std::string& id) override;
};

// The remote tunables of the board: inventory slots, producer reset, advert placements.
class RemoteTunables final : public PlayerModel::IInventorySettings, public IItemRemoteSettings {
public:
    std::optional<InventorySlotSettings> SlotSettings() const override;
    float ProducerResetTimeMultiplier() const override;
    std::optional<float> RewardedVideoPlacementProbability(std::string_view placement) const override;
};

class ItemTexts final : public IItemTexts {
public:
    std::string GetItemName(const std::string& itemId) const override;
    // The terms table holds no free texts, so an English text stands for itself.
    std::string Localize(const std::string& text) const override { return text; }
};

// The board's producers as the cooldown funnel step counts them.
class BoardProducerCounts final : public ProducerRechargeableEventManager::IBoardProducers {
public:
    explicit BoardProducerCounts(const BoardLogic& board)
        : board_(board)
    { }
    std::vector<Producer> BoardProducers() const override;
    std::int32_t ProducersCount() const override;

private:
    const BoardLogic& board_;
};

} // namespace lumvale
