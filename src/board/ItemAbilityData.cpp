/*
 * Turns ability records into JSON and back. Saving goes through ToJson, where the kind writes its
 * members and the base then adds "type"; loading goes through FromJson, which reads "type", has
 * Create build a fresh record of that kind and lets it read its members. The member names in each
 * write and read pair are the save format and must stay the same on both sides. A type that Create
 * does not recognise ends in a record holding the raw JSON.
 */
#include "board/ItemAbilityData.h"

#include "board/RecordJson.h"
#include "board/UnixTimestamp.h"
#include "platform/core/Log.h"

namespace lumvale {

using recordjson::Read;
using recordjson::WriteIfSet;

nlohmann::json ItemAbilityData::ToJson() const
{
    nlohmann::json j = nlohmann::json::object();
    WriteMembers(j);
    // Set last, because WriteMembers may replace the whole object, as the unknown record does.
    j["type"] = Type();
    return j;
}

void to_json(nlohmann::json& j, const ItemAbilityData& data)
{
    j = data.ToJson();
}

std::unique_ptr<ItemAbilityData> ItemAbilityData::Create(std::string_view type)
{
    if (type == LockType)
        return std::make_unique<ItemLockAbilityData>();
    if (type == CollectableType)
        return std::make_unique<ItemCollectableAbilityData>();
    if (type == PassiveProducerType)
        return std::make_unique<ItemPassiveProducerAbilityData>();
    if (type == ActiveProducerType)
        return std::make_unique<ItemActiveProducerAbilityData>();
    if (type == BubbleType)
        return std::make_unique<ItemBubbleAbilityData>();
    if (type == ImmovableAbility)
        return std::make_unique<ItemImmovableAbilityData>();
    if (type == BlockMergeAbility)
        return std::make_unique<ItemBlockMergeAbilityData>();
    if (type == GiftBagType)
        return std::make_unique<ItemGiftBagAbilityData>();
    if (type == UnsellableType)
        return std::make_unique<ItemUnsellableAbilityData>();
    if (type == TutorialProducerType)
        return std::make_unique<ItemTutorialProducerAbilityData>();
    // An empty type lands here too, so a record whose type could not be read takes the unknown
    // path in FromJson.
    return nullptr;
}

std::unique_ptr<ItemAbilityData> ItemAbilityData::FromJson(const nlohmann::json& j)
{
    std::string type;
    if (j.is_object())
        Read(j, "type", type);
    auto record = Create(type);
    if (!record) {
        engine::Log::Warning("Ability record of unknown type \"" + type + "\" kept as saved");
        return std::make_unique<ItemUnknownAbilityData>(j);
    }
    record->ReadMembers(j);
    return record;
}

bool ItemLockAbilityData::IsUnlocked() const
{
    // False while no countdown has started. The comparison is strict: with FinishAt at 1000 the
    // lock is still closed at 1000 and open at 1001.
    return FinishAt && UnixTimestamp::GetTotalMilliseconds() > *FinishAt;
}

void ItemLockAbilityData::WriteMembers(nlohmann::json& j) const
{
    WriteIfSet(j, "FinishAt", FinishAt);
    WriteIfSet(j, "UnlockCostCustom", UnlockCostCustom);
    WriteIfSet(j, "NotificationId", NotificationId);
}

void ItemLockAbilityData::ReadMembers(const nlohmann::json& j)
{
    Read(j, "FinishAt", FinishAt);
    Read(j, "UnlockCostCustom", UnlockCostCustom);
    Read(j, "NotificationId", NotificationId);
}

void ItemActiveProducerAbilityData::WriteMembers(nlohmann::json& j) const
{
    j["timestamp"] = Timestamp;
    j["reset_timestamp"] = ResetTimestamp;
    j["spent_charges"] = SpentCharges;
    j["spawn_left"] = SpawnLeft;
    WriteIfSet(j, "notification_id", NotificationId);
}

void ItemActiveProducerAbilityData::ReadMembers(const nlohmann::json& j)
{
    Read(j, "timestamp", Timestamp);
    Read(j, "reset_timestamp", ResetTimestamp);
    Read(j, "spent_charges", SpentCharges);
    Read(j, "spawn_left", SpawnLeft);
    Read(j, "notification_id", NotificationId);
}

// Reads the clock before any member is loaded, so a record fresh from Create starts its recharge
// step now and not at zero, which would be 1970.
ItemPassiveProducerAbilityData::ItemPassiveProducerAbilityData()
    : Timestamp(UnixTimestamp::GetTotalMilliseconds())
{ }

// Charging and the two spawn counts outside SpawnLeft are not written, so a loaded record begins
// as charging with both at zero.
void ItemPassiveProducerAbilityData::WriteMembers(nlohmann::json& j) const
{
    j["timestamp"] = Timestamp;
    j["spawn_left"] = SpawnLeft;
    WriteIfSet(j, "notification_id", NotificationId);
}

void ItemPassiveProducerAbilityData::ReadMembers(const nlohmann::json& j)
{
    Read(j, "timestamp", Timestamp);
    Read(j, "spawn_left", SpawnLeft);
    Read(j, "notification_id", NotificationId);
}

void ItemBubbleAbilityData::WriteMembers(nlohmann::json& j) const
{
    WriteIfSet(j, "FinishAt", FinishAt);
}

void ItemBubbleAbilityData::ReadMembers(const nlohmann::json& j)
{
    Read(j, "FinishAt", FinishAt);
}

void ItemGiftBagAbilityData::WriteMembers(nlohmann::json& j) const
{
    // The array keeps the order of the vector, which matters because the items are released from
    // the end.
    j["items"] = Items;
}

void ItemGiftBagAbilityData::ReadMembers(const nlohmann::json& j)
{
    Read(j, "items", Items);
}

void ItemTutorialProducerAbilityData::WriteMembers(nlohmann::json& j) const
{
    j["spent_charges"] = SpentCharges;
    j["produce_item_ids"] = ProduceItemIds;
    j["produce_positions"] = ProducePositions;
    j["produce_unsellable"] = ProduceUnsellable;
}

void ItemTutorialProducerAbilityData::ReadMembers(const nlohmann::json& j)
{
    Read(j, "spent_charges", SpentCharges);
    Read(j, "produce_item_ids", ProduceItemIds);
    Read(j, "produce_positions", ProducePositions);
    Read(j, "produce_unsellable", ProduceUnsellable);
}

// type_ is the record's own copy because Type() returns a view into it; that view must not outlive
// the record.
ItemUnknownAbilityData::ItemUnknownAbilityData(nlohmann::json raw)
    : raw_(std::move(raw))
{
    if (raw_.is_object())
        Read(raw_, "type", type_);
}

void ItemUnknownAbilityData::WriteMembers(nlohmann::json& j) const
{
    // Replaces j as a whole, members this code cannot read included. A raw value that is no object
    // is not copied, since ToJson next sets a key by name and nlohmann::json throws for that on an
    // array or a number.
    if (raw_.is_object())
        j = raw_;
}

void ItemUnknownAbilityData::ReadMembers(const nlohmann::json& j)
{
    raw_ = j;
}

} // namespace lumvale
