#pragma once

#include "board/Item.h"
#include "board/ItemAbilityServices.h"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace lumvale {

// Registers the makers of every ability kind with behaviour on the factory. Items then need
// ItemServices::abilities; an ability made without it throws std::logic_error.
void RegisterItemAbilities(Item::Factory& factory);

// The item's ability services; throws std::logic_error when the factory has none.
const ItemAbilityServices& RequireAbilityServices(const Item& item);

// The name reminders give the item: its localized name, else its id.
std::string ItemName(const Item& item);

// The game-event payload of a price: "item_id", "balance" (coins for a price in coins, else gems),
// "currency", "price" and "random" (the rewarded-video roll, "False" while unset).
std::map<std::string, std::string> PricePayload(const Item& item, const Collectable& price);

// Takes the records of the kinds off the item where it stands on the board and refreshes its cell,
// as caused by `cause`; nothing while the item is not on the board.
void RemoveAbilitiesInPlace(
    BoardLogic& board, Item& item, std::initializer_list<std::string_view> types, const Item::Event& cause);

} // namespace lumvale
