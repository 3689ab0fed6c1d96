/*
 * Forwards calls from the board, the album and the producer funnel to the shell's summary,
 * analytics, live-ops and remote-config code, converting arguments and results on the way. The
 * board adapters work on references taken at construction, so the objects behind them must outlive
 * the adapters. The live-ops and tunables adapters hold no state and go through static functions.
 * Missing slot settings or a missing advert placement come back as an empty optional, which leaves
 * the fallback to the caller.
 */
#include "game/adapters/ShellAdapters.h"

#include "board/BoardLogic.h"
#include "game/adapters/GameAnalytics.h"
#include "services/analytics/ScreenNames.h"
#include "services/liveops/LiveOps.h"
#include "shell/GameEvents.h"
#include "shell/LumvaleAnalyticEvents.h"
#include "shell/MergeEventLog.h"
#include "shell/MergeLiveOpsAttributes.h"
#include "shell/MergeRemoteConfig.h"
#include "shell/SessionSummary.h"

namespace lumvale {

void BoardReports::AddMergeCount()
{
    summary_.AddMergeCount();
}

void BoardReports::AddBubblesCount()
{
    summary_.AddBubblesCount();
}

void BoardReports::LogUnlockGrid(std::int32_t count)
{
    LogMergeEvent(UnlockGridEvent(count));
}

void BoardReports::LogUnlockItem(const std::string& itemId, std::string_view method)
{
    // A string_view does not convert to a string implicitly, so the copy is spelled out.
    analytics_.LogUnlockItem(itemId, std::string(method));
}

void BoardReports::LogSale(const std::string& itemId, const Collectable& price, std::int32_t balance)
{
    AdditionalAnalyticsEventData data(orvani::ScreenNames::Game, LumvaleAnalyticEvents::TransactionInGameType,
        LumvaleAnalyticEvents::SellSubType, "");
    data.ItemId = itemId;
    // The last argument is the spend flag, false because a sale brings the price in. The balance
    // travels as text, so 120 is passed as "120".
    analytics_.LogCollectable(price, data, std::to_string(balance), false);
}

void BoardReports::SetAttribute(std::string_view name, std::int64_t value)
{
    liveOps_.SetAttribute(std::string(name), value);
}

void LiveOpsAttributes::SetAttribute(const std::string& name, const nlohmann::json& value)
{
    MergeLiveOpsAttributes::SetAttributeJson(name, value);
}

void LiveOpsAttributes::SetAttributes(const std::map<std::string, nlohmann::json>& values)
{
    MergeLiveOpsAttributes::SetAttributes(values);
}

void LiveOpsAttributes::Trigger(const std::string& name, const nlohmann::json& arguments)
{
    orvani::liveops::LiveOpsSDK::Trigger(name, arguments);
}

bool LiveOpsAttributes::HasAttribute(const std::string& name) const
{
    return MergeLiveOpsAttributes::HasAttribute(name);
}

std::optional<InventorySlotSettings> RemoteTunables::SlotSettings() const
{
    const auto world = MergeRemoteConfig::World();
    // The order matters: each test guards the dereference in the next one.
    if (!world || !world->InventoryConfig || !world->InventoryConfig->is_object())
        return std::nullopt;
    const auto& inventory = *world->InventoryConfig;
    // The four settings are taken together or not at all. A missing key makes at() throw and a
    // value of the wrong type makes get() throw; both errors derive from json::exception, so one
    // bad key discards the whole set.
    try {
        InventorySlotSettings settings;
        settings.DefaultSlotsCount = inventory.at("default_inventory_slot_count").get<std::int32_t>();
        settings.Midpoint = inventory.at("midpoint").get<float>();
        settings.MaxCost = inventory.at("max_cost").get<float>();
        settings.Steepness = inventory.at("steepness").get<float>();
        return settings;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

float RemoteTunables::ProducerResetTimeMultiplier() const
{
    return MergeRemoteConfig::ProducerResetTimeMultiplier();
}

std::optional<float> RemoteTunables::RewardedVideoPlacementProbability(std::string_view placement) const
{
    const auto config = MergeRemoteConfig::AdRemoteConfigSettings<nlohmann::json>();
    if (!config || !config->is_object())
        return std::nullopt;
    const auto placements = config->find("rewarded_video_placements");
    if (placements == config->end() || !placements->is_array())
        return std::nullopt;
    // The first entry with the right type and a numeric probability wins. A matching entry without
    // a number is passed over, so in a list of "a" without a probability followed by "a" with 0.5,
    // asking for "a" gives 0.5.
    for (const auto& entry : *placements)
        if (entry.is_object() && entry.value("type", std::string()) == placement && entry.contains("probability")
            && entry["probability"].is_number())
            return entry["probability"].get<float>();
    return std::nullopt;
}

std::vector<ProducerRechargeableEventManager::IBoardProducers::Producer> BoardProducerCounts::BoardProducers() const
{
    // Built anew on each call, so the charging flags are those of this moment and a kept list goes
    // stale.
    std::vector<Producer> producers;
    for (const auto& item : board_.BoardProducers())
        producers.push_back({ item->Id(), item->IsCharging() });
    return producers;
}

std::int32_t BoardProducerCounts::ProducersCount() const
{
    return board_.ProducersCount();
}

} // namespace lumvale
