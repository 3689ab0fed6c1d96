#pragma once

#include "board/IBoardReports.h"
#include "board/ItemAbilityServices.h"
#include "board/PlayerModel.h"
#include "progression/PostcardServices.h"
#include "shell/ProducerRechargeableEventManager.h"

namespace lumvale {

class BoardLogic;
class GameAnalytics;
class SessionSummary;

// The calls between the board, the order book and the shell that need a translation.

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

// The remote tunables of the board: inventory slots, producer reset, advert placements.
class RemoteTunables final : public PlayerModel::IInventorySettings, public IItemRemoteSettings {
public:
    std::optional<InventorySlotSettings> SlotSettings() const override;
    float ProducerResetTimeMultiplier() const override;
    std::optional<float> RewardedVideoPlacementProbability(std::string_view placement) const override;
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
