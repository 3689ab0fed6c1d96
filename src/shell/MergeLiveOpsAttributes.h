#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace lumvale {

// The names of the live-ops user attributes the game sets.
class LiveOpsAttribute {
public:
    static constexpr const char* Level = "level";
    static constexpr const char* ExperiencePoints = "experience_points";
    static constexpr const char* CoinsBalance = "coins_balance";
    static constexpr const char* GemsBalance = "gems_balance";
    static constexpr const char* EnergyBalance = "energy_balance";
    static constexpr const char* FullShop = "full_shop";
    static constexpr const char* InventoryFull = "inventory_full";
    static constexpr const char* GridCellsFull = "grid_cells_full";
    static constexpr const char* LastCompletedPostcardId = "last_completed_postcard_id";
    static constexpr const char* DateOfLastCompletedPostcard = "date_of_last_completed_postcard";
    static constexpr const char* CurrentPostcardId = "current_postcard_id";
    static constexpr const char* CurrentStoryOrders = "current_story_orders";
    static constexpr const char* LastCompletedStoryOrderId = "last_completed_story_order_id";
    static constexpr const char* SessionsCount = "sessions_count";
    static constexpr const char* DaysFromLastSession = "days_from_last_session";
    static constexpr const char* DaysPlayedInLast5Days = "days_played_in_last_5_days";
    static constexpr const char* DaysPlayedInLast10Days = "days_played_in_last_10_days";
    static constexpr const char* DaysPlayedInLast30Days = "days_played_in_last_30_days";
    static constexpr const char* None = "none";
};

// The one way the game sets live-ops user attributes: each value goes to the live-ops client and
// into a mirror kept in the cloud key "liveops_attributes", which start-up replays to the client,
// so a cloud save brings its attributes along. The mirror lives for the whole process.
class MergeLiveOpsAttributes {
public:
    static constexpr const char* StorageKey = "liveops_attributes";
    using AttributeMap = std::map<std::string, nlohmann::json>;

    // Integers, floats, texts, lists of texts and integer arrays.
    template <class T> static void SetAttribute(const std::string& key, const T& value)
    {
        SetAttributeJson(key, nlohmann::json(value));
    }
    static void SetAttributeJson(const std::string& key, nlohmann::json value);
    // Every entry in the map's order, saved once at the end. A value the mirror already holds is
    // sent again but not saved again.
    static void SetAttributes(const AttributeMap& values);
    static bool HasAttribute(const std::string& key);
    // Always reloads the mirror from the key.
    static AttributeMap GetSavedAttributes();
    // Loads the mirror from the key; empty when missing or unreadable.
    static void InitAttributes();

private:
    static void EnsureLoaded();
    // True when the mirror's value changed.
    static bool Send(const std::string& key, nlohmann::json value);
    static void Save();
};

} // namespace lumvale
