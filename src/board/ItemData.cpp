/*
 * Builds, copies and stores the record of one item. A record starts from its kind's configuration
 * or from JSON, can gain ability records by name, and is written back under the keys it is read
 * from. The ability list keeps absent and empty apart: an absent list is left out of the JSON, an
 * empty one is written as an empty array. Its order matters, since GetAbility returns the first
 * record of the requested type.
 */
#include "board/ItemData.h"

#include "board/RecordJson.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>

namespace lumvale {

using recordjson::Read;
using recordjson::WriteIfSet;

// The list is set even for a kind without abilities; only a null config leaves it absent. The push
// order is the precedence: lock, collectable, passive producer, active producer.
ItemData::ItemData(const ItemConfig* config)
{
    if (!config) {
        engine::Log::Error("Can't create item data. Config is null");
        return;
    }
    Id = config->Id;
    Abilities.emplace();
    if (config->Lock)
        Abilities->push_back(std::make_shared<ItemLockAbilityData>());
    if (config->Collectable)
        Abilities->push_back(std::make_shared<ItemCollectableAbilityData>());
    if (config->PassiveProducer) {
        auto record = std::make_shared<ItemPassiveProducerAbilityData>();
        // A SpawnLimit of 5 starts with 5 spawns left. A limit of 0 starts with 0 left, which
        // CanProduce ignores because it tests the limit first.
        record->SpawnLeft = config->PassiveProducer->SpawnLimit;
        Abilities->push_back(std::move(record));
    }
    if (config->ActiveProducer) {
        auto record = std::make_shared<ItemActiveProducerAbilityData>();
        record->SpawnLeft = config->ActiveProducer->SpawnLimit;
        Abilities->push_back(std::move(record));
    }
}

ItemData::ItemData(const ItemData& other)
    : Id(other.Id)
    , AllowedToShowRewardedVideo(other.AllowedToShowRewardedVideo)
    , PutInInventoryTimestamp(other.PutInInventoryTimestamp)
    , PutInStackTimestamp(other.PutInStackTimestamp)
    , LastKnownPos(other.LastKnownPos)
    , PendingSpend(other.PendingSpend)
{
    if (other.Abilities) {
        Abilities.emplace();
        Abilities->reserve(other.Abilities->size());
        // Cloned, because sharing the pointers would let a change to one item's ability state show
        // up in its copy.
        for (const auto& record : *other.Abilities)
            Abilities->push_back(std::shared_ptr<ItemAbilityData>(record->Clone()));
    }
}

ItemData& ItemData::operator=(const ItemData& other)
{
    // The temporary is complete before the move assignment touches this record, so an exception
    // during cloning leaves the old contents in place.
    if (this != &other)
        *this = ItemData(other);
    return *this;
}

ItemData& ItemData::AddAbilities(const std::vector<std::string>& types)
{
    static constexpr std::array<std::string_view, 6> addable
        = { ItemAbilityData::BubbleType, ItemAbilityData::ImmovableAbility, ItemAbilityData::BlockMergeAbility,
              ItemAbilityData::LockType, ItemAbilityData::GiftBagType, ItemAbilityData::UnsellableType };
    for (const auto& type : types) {
        // Repeats are not filtered: "lock" given twice appends two records, of which GetAbility
        // finds the first.
        if (std::find(addable.begin(), addable.end(), type) == addable.end())
            continue;
        if (!Abilities)
            Abilities.emplace();
        Abilities->push_back(std::shared_ptr<ItemAbilityData>(ItemAbilityData::Create(type)));
    }
    return *this;
}

void ItemData::AddAbilityOnTheTop(std::string_view type)
{
    if (type != ItemAbilityData::TutorialProducerType)
        return;
    if (!Abilities)
        Abilities.emplace();
    Abilities->insert(Abilities->begin(), std::make_shared<ItemTutorialProducerAbilityData>());
}

void to_json(nlohmann::json& j, const ItemPendingSpend& spend)
{
    j = nlohmann::json { { "Id", spend.Id }, { "Action", spend.Action }, { "Cost", spend.Cost } };
}

void from_json(const nlohmann::json& j, ItemPendingSpend& spend)
{
    Read(j, "Id", spend.Id);
    Read(j, "Action", spend.Action);
    Read(j, "Cost", spend.Cost);
}

void to_json(nlohmann::json& j, const ItemData& data)
{
    j = nlohmann::json { { "Id", data.Id } };
    WriteIfSet(j, "AllowedToShowRewardedVideo", data.AllowedToShowRewardedVideo);
    WriteIfSet(j, "PutInInventoryTimestamp", data.PutInInventoryTimestamp);
    WriteIfSet(j, "PutInStackTimestamp", data.PutInStackTimestamp);
    if (data.Abilities) {
        auto& abilities = j["Abilities"] = nlohmann::json::array();
        for (const auto& record : *data.Abilities)
            abilities.push_back(record->ToJson());
    }
    WriteIfSet(j, "LastKnownPos", data.LastKnownPos);
    WriteIfSet(j, "PendingSpend", data.PendingSpend);
}

void from_json(const nlohmann::json& j, ItemData& data)
{
    // Clears what the target held before; otherwise its old abilities would survive a JSON object
    // without that key.
    data = ItemData();
    Read(j, "Id", data.Id);
    Read(j, "AllowedToShowRewardedVideo", data.AllowedToShowRewardedVideo);
    Read(j, "PutInInventoryTimestamp", data.PutInInventoryTimestamp);
    Read(j, "PutInStackTimestamp", data.PutInStackTimestamp);
    Read(j, "LastKnownPos", data.LastKnownPos);
    Read(j, "PendingSpend", data.PendingSpend);
    if (auto it = j.find("Abilities"); it != j.end() && !it->is_null()) {
        data.Abilities.emplace();
        for (const auto& entry : *it) {
            // Copying and writing dereference the records unchecked, so a null entry must not get
            // into the list.
            if (entry.is_null()) {
                engine::Log::Error("Item \"" + data.Id + "\" has a null ability record; dropped");
                continue;
            }
            data.Abilities->push_back(std::shared_ptr<ItemAbilityData>(ItemAbilityData::FromJson(entry)));
        }
    }
}

} // namespace lumvale
