/*
 * Runs one item: it builds ability objects from the saved record, passes ticks, taps and storage
 * changes on to them, and answers the rules on merging and selling. The record is the source;
 * RefreshAbilities turns it into a fresh list and the quick pointers, so a change to the record's
 * abilities takes effect only after a refresh. Every walk holds its own reference to the list,
 * because an ability may cause a rebuild while it is being called. The config and selling queries
 * also need the catalogue and the registry from the services.
 */
#include "board/Item.h"

#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/UnixTimestamp.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace lumvale {

Item::Factory::Factory(ItemServices services)
    : shared_(std::make_shared<Shared>(Shared { services, {} }))
{ }

std::shared_ptr<Item> Item::Factory::Create(ItemData data) const
{
    return std::make_shared<Item>(std::move(data), *this);
}

void Item::Factory::RegisterAbility(std::string_view type, AbilityMaker maker)
{
    // Replaces a maker already held for the type. Makers are looked up on each refresh, so an item
    // made earlier picks this one up at its next RefreshAbilities.
    shared_->makers[std::string(type)] = std::move(maker);
}

Item::Item(ItemData data, const Factory& factory)
    : data_(std::move(data))
    , id_(data_.Id)
    , factory_(factory.shared_)
{
    // Makers run while the item is still under construction: its record, id and services are
    // ready, but no shared pointer owns it yet, so shared_from_this would throw.
    RefreshAbilities();
}

void Item::RefreshAbilities()
{
    // Cleared before the rebuild, since these point into the old list and a kind that has left the
    // record must read as null.
    ActiveProducer = PassiveProducer = Lock = Immovable = BlockMerge = nullptr;
    Bubble = Collectable = GiftBag = Unsellable = TutorialProducer = nullptr;
    // A new list: a walk over the old one that is under way keeps its abilities alive.
    auto abilities = std::make_shared<AbilityList>();
    if (data_.Abilities) {
        abilities->reserve(data_.Abilities->size());
        for (const auto& record : *data_.Abilities) {
            const auto type = record->Type();
            auto maker = factory_->makers.find(std::string(type));
            auto ability = maker != factory_->makers.end() ? maker->second(*this, record)
                                                           : std::make_unique<ItemAbility>(*this, record);
            // With two records of one kind the later one takes the quick pointer, though both stay
            // in the list.
            auto* raw = ability.get();
            if (type == ItemAbilityData::ActiveProducerType)
                ActiveProducer = raw;
            else if (type == ItemAbilityData::PassiveProducerType)
                PassiveProducer = raw;
            else if (type == ItemAbilityData::LockType)
                Lock = raw;
            else if (type == ItemAbilityData::ImmovableAbility)
                Immovable = raw;
            else if (type == ItemAbilityData::BlockMergeAbility)
                BlockMerge = raw;
            else if (type == ItemAbilityData::BubbleType)
                Bubble = raw;
            else if (type == ItemAbilityData::CollectableType)
                Collectable = raw;
            else if (type == ItemAbilityData::GiftBagType)
                GiftBag = raw;
            else if (type == ItemAbilityData::UnsellableType)
                Unsellable = raw;
            else if (type == ItemAbilityData::TutorialProducerType)
                TutorialProducer = raw;
            abilities->push_back(std::move(ability));
        }
    }
    abilities_ = std::move(abilities);
}

void Item::AddAbilityOnTheTop(std::string_view abilityType)
{
    data_.AddAbilityOnTheTop(abilityType);
    RefreshAbilities();
}

void Item::RemoveAbility(std::string_view abilityType)
{
    std::size_t removed = 0;
    if (data_.Abilities) {
        removed = std::erase_if(*data_.Abilities, [&](const auto& record) { return record->Type() == abilityType; });
    }
    if (removed > 1)
        engine::Log::Error(
            "Unexpected abilities count " + std::string(abilityType) + " removed " + std::to_string(removed));
    RefreshAbilities();
}

void Item::OnCreate()
{
    if (auto* loop = Services().loop)
        tick_ = loop->AddTick([this] { Tick(); });
}

void Item::OnDestroy()
{
    tick_.Reset();
}

void Item::Tick()
{
    const auto* board = Services().board;
    if (!board)
        return;
    // An item the board does not hold has no cell, so its abilities do not tick even while it is
    // registered with the loop.
    auto cell = board->TryGetItemCoordinates(*this);
    if (!cell)
        return;
    auto abilities = abilities_;
    for (const auto& ability : *abilities)
        ability->ProcessTick(*cell);
}

bool Item::ProcessClick(Cell cell)
{
    auto abilities = abilities_;
    for (const auto& ability : *abilities)
        if (ability->ProcessClick(cell))
            return true;
    return false;
}

void Item::PutInInventory()
{
    data_.PutInInventoryTimestamp = UnixTimestamp::GetTotalMilliseconds();
    auto abilities = abilities_;
    for (const auto& ability : *abilities)
        ability->PutInInventory();
}

void Item::TakeFromInventory()
{
    if (!data_.PutInInventoryTimestamp)
        return;
    OnCreate();
    // Milliseconds spent stored: stamped at 1,000 and taken out at 61,000 gives 60,000. The stamp
    // is cleared before the abilities hear of it, so a second call does nothing.
    const double delay = UnixTimestamp::GetTotalMilliseconds() - *data_.PutInInventoryTimestamp;
    data_.PutInInventoryTimestamp.reset();
    auto abilities = abilities_;
    for (const auto& ability : *abilities)
        ability->TakeFromInventory(delay);
}

void Item::TakeFromStack()
{
    if (!data_.PutInStackTimestamp)
        return;
    const double delay = UnixTimestamp::GetTotalMilliseconds() - *data_.PutInStackTimestamp;
    data_.PutInStackTimestamp.reset();
    auto abilities = abilities_;
    for (const auto& ability : *abilities)
        ability->TakeFromStack(delay);
}

const ItemConfig& Item::Config() const
{
    const auto* catalog = Services().catalog;
    if (!catalog)
        throw std::logic_error("Item \"" + id_ + "\" has no catalogue");
    return catalog->GetItemConfig(id_);
}

bool Item::IsLockable() const
{
    return Config().Lock.has_value();
}

bool Item::CanMerge(const Item& other) const
{
    if (BlockMerge || Bubble || other.BlockMerge || other.Bubble)
        return false;
    // Checking this item's config is enough, as the ids must match and both items then share one
    // config.
    if (!Config().MergeInto)
        return false;
    return id_ == other.id_;
}

bool Item::IsMergeable() const
{
    return !BlockMerge && Config().MergeInto.has_value();
}

bool Item::IsSellable() const
{
    if (IsImmovable() || IsBubble() || IsCollectable() || IsGiftBag() || Unsellable)
        return false;
    if (IsChest()) {
        // A chest is open when its lock names nothing to open into.
        const auto& lock = Config().Lock;
        const bool opened = !lock || !lock->TransformsInto || lock->TransformsInto->empty();
        if (!opened)
            return false;
    }
    if (!IsProducer())
        return true;

    const auto& config = Config();
    bool infinite = false;
    if (ActiveProducer && config.ActiveProducer && config.ActiveProducer->IsInfinity())
        infinite = true;
    else if (PassiveProducer && config.PassiveProducer && config.PassiveProducer->IsInfinity())
        infinite = true;
    const bool last = CheckIfItOnlyLastTier();

    // Counts items with this id, this one included when it is held there, so a second copy means
    // more than 1. On the board, immovable, bubbled, collectable and gift bag copies are left out.
    // The two counts are not added up: one copy on the board and one in the inventory are 1 and 1,
    // and the final rule decides.
    auto countSame = [this](const auto* holder, bool onBoard) {
        std::int32_t count = 0;
        if (!holder)
            return count;
        holder->ForEachItem([&](const Item& item) {
            if (item.id_ != id_)
                return;
            if (onBoard && (item.IsImmovable() || item.IsBubble() || item.IsCollectable() || item.IsGiftBag()))
                return;
            ++count;
        });
        return count;
    };
    if (countSame(Services().board, true) > 1)
        return true;
    if (countSame(Services().inventory, false) > 1)
        return true;
    return !(infinite && last);
}

bool Item::CheckIfItOnlyLastTier() const
{
    const auto* registry = Services().registry;
    if (!registry)
        throw std::logic_error("Item \"" + id_ + "\" has no item registry");
    const auto& line = registry->GetItemLine(id_);
    // For a line a, b, c and this item b, only c is looked at: if it is unlocked the answer is
    // false. An id absent from the line leaves nothing to look at and gives true.
    auto self = std::find(line.Items.begin(), line.Items.end(), id_);
    for (auto it = self == line.Items.end() ? self : std::next(self); it != line.Items.end(); ++it) {
        if (registry->GetDiscoveryLevel(*it) >= static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Unlocked))
            return false;
    }
    return true;
}

} // namespace lumvale
