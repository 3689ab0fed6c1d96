#pragma once

#include "progression/RewardConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// Saved as its number.
enum class OrderType : std::int32_t { Story = 0, Random = 1 };

// One required item of a task; the order matcher also uses it for the counts it found.
struct RequiredItemConfig {
    RequiredItemConfig() = default;
    RequiredItemConfig(std::string id, std::int32_t quantity)
        : Id(std::move(id))
        , Quantity(quantity)
    { }

    std::string Id;
    std::int32_t Quantity = 0;
};

struct OrderTaskConfig {
    std::string Id; // reported with the quest analytics events
    std::int32_t Position = 0; // from 1
    std::optional<std::vector<RequiredItemConfig>> RequiredItems;
    std::optional<std::vector<RewardConfig>> Rewards;
};

// One order of a postcard: a story order, or a random order of an expert.
struct OrderConfig {
    std::string Id;
    std::string RandomOrderId; // "internal_id"
    std::optional<std::vector<std::string>> PrerequisiteOrders;
    // Used only when the order has no task list.
    std::optional<std::vector<RequiredItemConfig>> RequiredItems;
    std::optional<std::vector<RewardConfig>> Rewards;
    std::optional<std::vector<OrderTaskConfig>> Tasks;
    std::string Expert;
    std::int32_t Position = 0; // from 1, within the story or the expert's sequence
    bool Repeatable = false;

    // The localized order name, keyed by `Id`; the id when untranslated.
    std::string Name() const;
};

// The saved state of one running order. The configuration record is shared with the copies.
struct OrderData {
    OrderData();
    OrderData(OrderType type, std::shared_ptr<OrderConfig> config);
    // A record is moved, never copied by accident: the one copy the game makes is CopyOf.
    OrderData(const OrderData&) = delete;
    OrderData& operator=(const OrderData&) = delete;
    OrderData(OrderData&&) noexcept = default;
    OrderData& operator=(OrderData&&) noexcept = default;

    // The character the order carousel groups every story order under: the content's story character.
    static constexpr const char* StoryCharacterId = "maren";

    // The copy kept for an unclaimed reward: everything but the task start times, the same config.
    static OrderData CopyOf(const OrderData& other);

    std::string Id;
    OrderType Type = OrderType::Story;
    std::int32_t TaskIndex = 0; // the task count once every task is completed
    std::shared_ptr<OrderConfig> Config; // never null
    std::int64_t StartedAt = 0; // unix seconds, 0 when not recorded
    std::int64_t FinishedAt = 0; // unix seconds, 0 while running
    bool FinishedFromOrderPopup = false;
    std::optional<std::map<std::int32_t, std::int64_t>> TasksStartedAt;

    // False with 0 unless both times are recorded.
    bool GetTimeSpendForComplete(std::int64_t& seconds) const;
};

void to_json(nlohmann::json& j, const RequiredItemConfig& c);
void from_json(const nlohmann::json& j, RequiredItemConfig& c);
void to_json(nlohmann::json& j, const OrderTaskConfig& c);
void from_json(const nlohmann::json& j, OrderTaskConfig& c);
void to_json(nlohmann::json& j, const OrderConfig& c);
void from_json(const nlohmann::json& j, OrderConfig& c);
void to_json(nlohmann::json& j, const OrderData& d);
void from_json(const nlohmann::json& j, OrderData& d);

} // namespace lumvale
