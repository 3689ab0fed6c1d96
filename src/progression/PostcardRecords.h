#pragma once

#include "board/Cell.h"
#include "progression/OrderRecords.h"
#include "progression/RewardConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumvale {

// One scene change of a postcard, unlocked by completed orders, an ended cutscene or another change.
struct PostcardTriggerConfig {
    static constexpr std::string_view TypeAllOrdersCompleted = "all_orders_completed";
    static constexpr std::string_view TypeSomeOrdersCompleted = "some_orders_completed";
    static constexpr std::string_view TypeCutsceneCompleted = "cutscene_end";
    static constexpr std::string_view TypeTriggerCompleted = "metagame_change";

    std::string Type; // any other text makes the trigger inert
    std::int32_t Position = 0;
    std::optional<std::vector<std::string>> StoryOrderIds;
    std::string ArgumentId;
    std::string ResultId;
};

struct PostcardConfig {
    std::string Id;
    std::int32_t UnlockLevel = 0;
    std::int32_t Position = 0; // from 1
    std::vector<OrderConfig> StoryOrders;
    std::vector<OrderConfig> RandomOrders;
    std::optional<std::vector<RewardConfig>> Rewards;
    std::optional<std::vector<PostcardTriggerConfig>> Triggers;

    // Every expert the postcard names, once each, in order of first appearance: the experts
    // rewarded by story orders, then by the postcard, then those giving random orders.
    std::vector<std::string> GetAllExperts() const;
};

// The root of one postcard's file.
struct PostcardResponse {
    PostcardConfig Postcard;
};

// One entry of the postcard list.
struct PostcardPreviewConfig {
    std::string Id;
    std::int32_t Position = 0; // from 1; the next postcard is the entry one further
    std::int32_t UnlockLevel = 0;
    std::string BundleId; // "main_asset_key"; empty for art that ships with the game
    std::string PolaroidImageUrl;
    std::string LogoImageUrl;

    // The localized postcard name; the id when untranslated.
    std::string Name() const;
};

// The root of the postcard list file.
struct PostcardPreviewsResponse {
    std::int32_t Id = 0;
    std::vector<PostcardPreviewConfig> Postcards;
};

// A required item of a story-order task that lies on an expert's item line. Held by pointer;
// prioritisation compares entries by value, so a saved entry matches one rebuilt after a restart.
struct TaskPrioritizationInformation {
    TaskPrioritizationInformation() = default;
    TaskPrioritizationInformation(RequiredItemConfig item, std::string expertId)
        : ExpertsItems(std::move(item))
        , ExpertId(std::move(expertId))
    { }
    TaskPrioritizationInformation(const TaskPrioritizationInformation&) = delete;
    TaskPrioritizationInformation& operator=(const TaskPrioritizationInformation&) = delete;

    RequiredItemConfig ExpertsItems;
    std::string ExpertId;
};

// Random orders an expert completed while one postcard was current.
struct PostcardOrderStatistics {
    std::string PostcardId;
    std::int32_t CompletedCount = 0;
};

// The saved progress of one postcard. Story orders are held by pointer: the runtime orders refer
// to them while the list grows.
struct PostcardData {
    PostcardData() = default;
    explicit PostcardData(const PostcardConfig& config)
        : Id(config.Id)
    { }

    std::string Id;
    std::vector<std::string> CompletedOrderIds; // in completion order
    std::vector<std::shared_ptr<OrderData>> StoryOrders;
    std::int64_t StartTime = 0; // unix seconds; 0 until unlocked
    std::int64_t CompleteTime = 0; // unix seconds; 0 until completed

    // False with 0 unless both times are recorded.
    bool GetTimeSpendForComplete(std::int64_t& seconds) const;
};

// An order task's reward that the album owes once it recorded the task complete: a random order's
// reward, or a story order's record for the reward screen. Paid into "player_data" with GrantId.
struct PendingOrderReward {
    std::string GrantId;
    std::string OrderId;
    std::optional<std::vector<RewardConfig>> Rewards;
    std::optional<nlohmann::json> UnclaimedOrder;
};

// The items a finished task takes off the board, stored with its completion before the board's
// next write: a load that still finds one of them in its cell takes it off then.
struct PendingOrderDelivery {
    struct Taken {
        std::string Id;
        Cell Position;
    };
    std::string GrantId;
    std::vector<Taken> Items;
};

// The whole saved album, cloud key "postcard_album".
struct PostcardAlbumData {
    static constexpr const char* StorageKey = "postcard_album";

    std::vector<std::shared_ptr<PostcardData>> Postcards; // in the order first prepared
    std::string CurrentPostcardId;
    std::vector<std::shared_ptr<OrderData>> RandomOrders; // in the order added
    // Absent in records saved before prioritisation existed.
    std::optional<std::vector<std::shared_ptr<TaskPrioritizationInformation>>> PrioritizedTaskOrders;
    // Written with the completion that owes them; the next load pays the ones the player lacks.
    std::vector<PendingOrderReward> PendingOrderRewards;
    // Written with the completion too; dropped once the board is stored without the items.
    std::vector<PendingOrderDelivery> PendingDeliveries;
};

void to_json(nlohmann::json& j, const PostcardTriggerConfig& c);
void from_json(const nlohmann::json& j, PostcardTriggerConfig& c);
void to_json(nlohmann::json& j, const PostcardConfig& c);
void from_json(const nlohmann::json& j, PostcardConfig& c);
void to_json(nlohmann::json& j, const PostcardResponse& r);
void from_json(const nlohmann::json& j, PostcardResponse& r);
void to_json(nlohmann::json& j, const PostcardPreviewConfig& c);
void from_json(const nlohmann::json& j, PostcardPreviewConfig& c);
void to_json(nlohmann::json& j, const PostcardPreviewsResponse& r);
void from_json(const nlohmann::json& j, PostcardPreviewsResponse& r);
void to_json(nlohmann::json& j, const TaskPrioritizationInformation& t);
void from_json(const nlohmann::json& j, TaskPrioritizationInformation& t);
void to_json(nlohmann::json& j, const PostcardOrderStatistics& s);
void from_json(const nlohmann::json& j, PostcardOrderStatistics& s);
void to_json(nlohmann::json& j, const PostcardData& d);
void from_json(const nlohmann::json& j, PostcardData& d);
void to_json(nlohmann::json& j, const PendingOrderReward& r);
void from_json(const nlohmann::json& j, PendingOrderReward& r);
void to_json(nlohmann::json& j, const PendingOrderDelivery& d);
void from_json(const nlohmann::json& j, PendingOrderDelivery& d);
void to_json(nlohmann::json& j, const PostcardAlbumData& d);
void from_json(const nlohmann::json& j, PostcardAlbumData& d);

} // namespace lumvale
