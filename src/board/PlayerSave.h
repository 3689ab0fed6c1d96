#pragma once

#include "board/ItemData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumvale {

enum class TutorialType : std::int32_t {
    Order = 0,
    Chest = 1,
    Producer = 2,
    Shop = 3,
    Inventory = 4,
    ItemCollection = 5,
    Unbubbling = 6,
    LevelUp = 7,
    Random = 8,
};

std::string_view ToString(TutorialType type);

namespace GatedFeature {
inline constexpr std::string_view Shop = "shop_feature";
inline constexpr std::string_view Inventory = "inventory_feature";
inline constexpr std::string_view AlbumButton = "album_button_feature";
} // namespace GatedFeature

// The saved player record, cloud key "player_data". Members are named exactly as the fields.
struct PlayerSave {
    std::int32_t Energy = 0;
    std::int64_t EnergyTimestamp = 0; // unix seconds, UTC: start of the running regeneration interval
    std::int32_t Coins = 0;
    std::int32_t Gems = 0;
    std::int32_t Reputation = 0; // experience within the current level
    std::int32_t Level = 1;
    std::int32_t DefaultSlotsCount = 0;
    std::int32_t AdditionalSlots = 0;
    std::vector<ItemData> ItemStock; // front first
    std::optional<std::string> LastSessionStartTime;
    std::optional<std::vector<std::string>> GiftItems;
    std::optional<std::vector<std::string>> GiftExperts;
    std::optional<std::vector<std::string>> UnlockedFeatures;
    std::optional<std::vector<std::int32_t>> CompletedTutorials;
    std::optional<std::map<std::string, std::int32_t>> TutorialsSteps; // by tutorial kind name
    bool FreeProducerSkipDone = false;
    // Saved order records of story-order rewards not yet shown, newest first. Kept as the order
    // book wrote them: the board does not know the order records.
    std::vector<nlohmann::json> UnclaimedOrders;
    std::int32_t CohortDay = 0;
    std::int32_t GemsSpent = 0;
    std::int32_t GemsPurchased = 0;
    std::int32_t GemsSpentFlag = 0;
    std::int32_t GemsPurchasedFlag = 0;
    // Ids of the shop purchases and server rewards this record has granted, newest last; a grant
    // that lands again after a restart finds its id here and is not paid out twice.
    std::vector<std::string> AppliedShopPurchases;
    std::vector<std::int64_t> ConsumedServerRewards;
    // Ids of the finished postcards whose reward this record holds; absent in records written before
    // it was kept, whose finished postcards were all paid before their finish was stamped.
    std::optional<std::vector<std::string>> PaidPostcards;
    // Ids of the soft-update offers whose promised reward this record holds, newest last.
    std::vector<std::string> PaidSoftUpdateRewards;
    // Ids of grants owed by a record written first (an order task's reward, a chest skip's price),
    // newest last: the owing record's next load pays what is not here and drops what is.
    std::vector<std::string> AppliedGrants;
    // Item ids of the album stickers this record has paid, newest last; a start raises any of them
    // that the item registry does not hold as collected yet.
    std::vector<std::string> PaidStickers;
    // A claimed gift bag on its way to the item stack; a start puts one left here on the stack.
    std::optional<ItemData> PendingGiftBag;

    bool IsGatedFeatureUnlocked(std::string_view feature) const;
};

void to_json(nlohmann::json& j, const PlayerSave& save);
// The record with its members in their stored order (a plain json sorts them).
nlohmann::ordered_json ToOrderedJson(const PlayerSave& save);
// Throws for a document that is not an object or holds a member of the wrong kind.
void from_json(const nlohmann::json& j, PlayerSave& save);

} // namespace lumvale
