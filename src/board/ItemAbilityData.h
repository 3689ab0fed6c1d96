#pragma once

#include "board/Cell.h"
#include "board/ItemConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumvale {

// The saved record of one item ability; its kind is chosen by the member "type". Only the members
// each kind lists reach the JSON; the rest lives in memory only.
class ItemAbilityData {
public:
    static constexpr std::string_view LockType = "lock";
    static constexpr std::string_view CollectableType = "collectable";
    static constexpr std::string_view PassiveProducerType = "passive_producer";
    static constexpr std::string_view ActiveProducerType = "active_producer";
    static constexpr std::string_view BubbleType = "bubble";
    static constexpr std::string_view ImmovableAbility = "immovable";
    static constexpr std::string_view BlockMergeAbility = "block_merge";
    static constexpr std::string_view GiftBagType = "gift_bag";
    static constexpr std::string_view UnsellableType = "unsellable";
    static constexpr std::string_view TutorialProducerType = "tutorial_producer";

    virtual ~ItemAbilityData() = default;

    virtual std::string_view Type() const = 0;
    virtual std::unique_ptr<ItemAbilityData> Clone() const = 0;

    nlohmann::json ToJson() const;
    // The record of the kind named by "type". A kind this build does not know is kept as it was
    // read (ItemUnknownAbilityData), so saving the item again loses nothing.
    static std::unique_ptr<ItemAbilityData> FromJson(const nlohmann::json& j);
    // A new record of a known kind, or null.
    static std::unique_ptr<ItemAbilityData> Create(std::string_view type);

protected:
    virtual void WriteMembers(nlohmann::json& j) const = 0;
    virtual void ReadMembers(const nlohmann::json& j) = 0;
};

template <class Derived> class ItemAbilityDataOf : public ItemAbilityData {
public:
    std::unique_ptr<ItemAbilityData> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

class ItemLockAbilityData final : public ItemAbilityDataOf<ItemLockAbilityData> {
public:
    std::optional<double> FinishAt; // unix ms; unset until the countdown starts
    std::optional<std::int32_t> UnlockCostCustom;
    std::optional<std::string> NotificationId;
    double SellTimestamp = 0; // memory only

    std::string_view Type() const override { return LockType; }
    bool IsUnlocked() const;

protected:
    void WriteMembers(nlohmann::json& j) const override;
    void ReadMembers(const nlohmann::json& j) override;
};

class ItemActiveProducerAbilityData final : public ItemAbilityDataOf<ItemActiveProducerAbilityData> {
public:
    double Timestamp = 0; // unix ms: an emptied producer refills
    double ResetTimestamp = 0; // unix ms: a partly used producer refills
    std::int32_t SpentCharges = 0;
    std::int32_t SpawnLeft = 0;
    std::optional<std::string> NotificationId;
    double SellTimestamp = 0; // memory only

    std::string_view Type() const override { return ActiveProducerType; }

protected:
    void WriteMembers(nlohmann::json& j) const override;
    void ReadMembers(const nlohmann::json& j) override;
};

class ItemPassiveProducerAbilityData final : public ItemAbilityDataOf<ItemPassiveProducerAbilityData> {
public:
    // A new record, also one about to be read, charges from now with nothing held.
    ItemPassiveProducerAbilityData();

    double Timestamp = 0; // unix ms: start of the running recharge step
    std::int32_t SpawnLeft = 0;
    std::optional<std::string> NotificationId;
    bool Charging = true; // memory only
    std::int32_t HeldSpawns = 0; // memory only
    std::int32_t SpawnsAfterCooldown = 0; // memory only
    double SellTimestamp = 0; // memory only

    std::string_view Type() const override { return PassiveProducerType; }

protected:
    void WriteMembers(nlohmann::json& j) const override;
    void ReadMembers(const nlohmann::json& j) override;
};

class ItemBubbleAbilityData final : public ItemAbilityDataOf<ItemBubbleAbilityData> {
public:
    std::optional<double> FinishAt; // unix ms: the bubble pops by itself

    std::string_view Type() const override { return BubbleType; }

protected:
    void WriteMembers(nlohmann::json& j) const override;
    void ReadMembers(const nlohmann::json& j) override;
};

class ItemGiftBagAbilityData final : public ItemAbilityDataOf<ItemGiftBagAbilityData> {
public:
    std::vector<GiftBagItemConfig> Items; // released from the end

    std::string_view Type() const override { return GiftBagType; }

protected:
    void WriteMembers(nlohmann::json& j) const override;
    void ReadMembers(const nlohmann::json& j) override;
};

class ItemTutorialProducerAbilityData final : public ItemAbilityDataOf<ItemTutorialProducerAbilityData> {
public:
    std::int32_t SpentCharges = 0;
    std::vector<std::string> ProduceItemIds;
    std::vector<Cell> ProducePositions;
    bool ProduceUnsellable = true;

    std::string_view Type() const override { return TutorialProducerType; }

protected:
    void WriteMembers(nlohmann::json& j) const override;
    void ReadMembers(const nlohmann::json& j) override;
};

// The kinds that carry nothing but their type.
template <const std::string_view& Name>
class ItemMarkerAbilityData final : public ItemAbilityDataOf<ItemMarkerAbilityData<Name>> {
public:
    std::string_view Type() const override { return Name; }

protected:
    void WriteMembers(nlohmann::json&) const override { }
    void ReadMembers(const nlohmann::json&) override { }
};

using ItemCollectableAbilityData = ItemMarkerAbilityData<ItemAbilityData::CollectableType>;
using ItemImmovableAbilityData = ItemMarkerAbilityData<ItemAbilityData::ImmovableAbility>;
using ItemBlockMergeAbilityData = ItemMarkerAbilityData<ItemAbilityData::BlockMergeAbility>;
using ItemUnsellableAbilityData = ItemMarkerAbilityData<ItemAbilityData::UnsellableType>;

// A saved record whose "type" this build does not know, kept word for word.
class ItemUnknownAbilityData final : public ItemAbilityDataOf<ItemUnknownAbilityData> {
public:
    explicit ItemUnknownAbilityData(nlohmann::json raw);

    std::string_view Type() const override { return type_; }

protected:
    void WriteMembers(nlohmann::json& j) const override;
    void ReadMembers(const nlohmann::json& j) override;

private:
    nlohmann::json raw_;
    std::string type_;
};

void to_json(nlohmann::json& j, const ItemAbilityData& data);

} // namespace lumvale
