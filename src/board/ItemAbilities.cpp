/*
 * Connects the ability classes to the item factory and holds a few helpers around items.
 * RegisterItemAbilities stores one maker per listed type; Item::RefreshAbilities later calls it
 * with the item and a record, and the maker casts the record, builds the ability and initializes
 * it with the services. Registration has to come before the items are built, since an item
 * refreshed without a maker gets the base ability. RemoveAbilitiesInPlace takes records off a
 * placed item and raises a single board update.
 */
#include "board/ItemAbilities.h"

#include "board/BoardLogic.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemBubbleAbility.h"
#include "board/ItemCollectableAbility.h"
#include "board/ItemGiftBagAbility.h"
#include "board/ItemImmovableAbility.h"
#include "board/ItemLockAbility.h"
#include "board/ItemPassiveProducerAbility.h"
#include "board/ItemTutorialProducerAbility.h"
#include "platform/core/Log.h"

#include <stdexcept>

namespace lumvale {

namespace {
// Makes the ability of kind A over its own record kind R and hands it its services; a record of
// another kind under the same "type" keeps the base ability.
template <class A, class R> void Register(Item::Factory& factory, std::string_view type)
{
    factory.RegisterAbility(
        type, [](Item& item, std::shared_ptr<ItemAbilityData> data) -> std::unique_ptr<ItemAbility> {
            // The cast shares the record, so the ability works on the item's own saved data and
            // not on a copy.
            auto record = std::dynamic_pointer_cast<R>(data);
            if (!record) {
                engine::Log::Error("Item \"" + item.Id() + "\": ability record of \"" + std::string(data->Type())
                    + "\" has an unexpected kind; it has no behaviour");
                return std::make_unique<ItemAbility>(item, std::move(data));
            }
            // Throws when the services are missing; as makers run from the item's constructor,
            // such an item cannot be created.
            const auto& services = RequireAbilityServices(item);
            std::unique_ptr<A> ability;
            // Chosen at compile time: ability classes whose constructor accepts the services get
            // them there, the others first receive them in Initialize.
            if constexpr (std::is_constructible_v<A, Item&, std::shared_ptr<R>, const ItemAbilityServices&>)
                ability = std::make_unique<A>(item, std::move(record), services);
            else
                ability = std::make_unique<A>(item, std::move(record));
            ability->Initialize(services);
            return ability;
        });
}
} // namespace

void RegisterItemAbilities(Item::Factory& factory)
{
    Register<ItemActiveProducerAbility, ItemActiveProducerAbilityData>(factory, ItemAbilityData::ActiveProducerType);
    Register<ItemPassiveProducerAbility, ItemPassiveProducerAbilityData>(factory, ItemAbilityData::PassiveProducerType);
    Register<ItemTutorialProducerAbility, ItemTutorialProducerAbilityData>(
        factory, ItemAbilityData::TutorialProducerType);
    Register<ItemLockAbility, ItemLockAbilityData>(factory, ItemAbilityData::LockType);
    Register<ItemBubbleAbility, ItemBubbleAbilityData>(factory, ItemAbilityData::BubbleType);
    Register<ItemGiftBagAbility, ItemGiftBagAbilityData>(factory, ItemAbilityData::GiftBagType);
    Register<ItemCollectableAbility, ItemCollectableAbilityData>(factory, ItemAbilityData::CollectableType);
    Register<ItemImmovableAbility, ItemImmovableAbilityData>(factory, ItemAbilityData::ImmovableAbility);
}

const ItemAbilityServices& RequireAbilityServices(const Item& item)
{
    const auto* services = item.Services().abilities;
    if (!services)
        throw std::logic_error("Item \"" + item.Id() + "\" was made without item ability services");
    return *services;
}

std::string ItemName(const Item& item)
{
    // Unlike RequireAbilityServices this does not throw: without services or texts the id stands
    // in for the name.
    const auto* services = item.Services().abilities;
    return services && services->texts ? services->texts->GetItemName(item.Id()) : item.Id();
}

std::map<std::string, std::string> PricePayload(const Item& item, const Collectable& price)
{
    const auto& player = RequireAbilityServices(item).playerModel;
    const auto balance = price.Type == ResourceType::Coins ? player.Coins.Value() : player.Gems.Value();
    const auto& roll = item.Data().AllowedToShowRewardedVideo;
    // "random" is "True" only for a roll that exists and came out true; an unset roll and a false
    // one both read "False".
    return {
        { "item_id", item.Id() },
        { "balance", std::to_string(balance) },
        { "currency", price.GetCurrencySubtype().value_or("") },
        { "price", std::to_string(price.Amount) },
        { "random", roll && *roll ? "True" : "False" },
    };
}

void RemoveAbilitiesInPlace(
    BoardLogic& board, Item& item, std::initializer_list<std::string_view> types, const Item::Event& cause)
{
    // Looked up before any removal: an item off the board keeps its abilities and no update is
    // raised.
    const auto cell = board.TryGetItemCoordinates(item);
    if (!cell)
        return;
    // Held: removing a record replaces the ability that asked for it.
    auto held = board.Item(*cell);
    for (const auto type : types)
        item.RemoveAbility(type);
    // Raised after the whole batch, so listeners see the final state: two types mean two rebuilds
    // but one update.
    board.OnUpdate(*cell).Invoke(held, &cause);
}

} // namespace lumvale
