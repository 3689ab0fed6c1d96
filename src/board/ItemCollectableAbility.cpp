/*
 * Handles a tap on a resource item: it runs the collect command on the cell, starts the reward
 * flights and credits the amount to the player. Its settings come from the item's config on each
 * call, and Initialize must have supplied the services before the first tap.
 */
#include "board/ItemCollectableAbility.h"

#include "board/BoardLogic.h"
#include "board/CollectCommand.h"
#include "board/RewardContents.h"
#include "platform/core/Log.h"

namespace lumvale {

ItemCollectableAbility::ItemCollectableAbility(Item& item, std::shared_ptr<ItemCollectableAbilityData> data)
    : ItemAbilityOf(item, std::move(data))
{ }

void ItemCollectableAbility::Initialize(const ItemAbilityServices& services)
{
    services_ = &services;
}

const std::optional<CollectableConfig>& ItemCollectableAbility::Config() const
{
    return Owner().Config().Collectable;
}

bool ItemCollectableAbility::ProcessClick(Cell cell)
{
    const auto& config = Config();
    // Without an entry there is no amount to pay, so the item stays on the board.
    if (!config) {
        engine::Log::Error("Item \"" + Owner().Id() + "\" has a collectable record but no \"collectable\" entry");
        return false;
    }
    // Copied before the command takes the item off the board, because analytics needs it
    // afterwards.
    const std::string itemId = Owner().Id();
    CollectCommand collect(cell, 0);
    services_->boardLogic.ExecuteCommand(collect, true);

    RewardContents reward;
    reward.Collectables.emplace_back(config->Currency, config->Amount);
    // The flights are optional and only show the reward; ClaimReward below credits it either way.
    if (services_->flights)
        services_->flights->SpawnRewardFlights(reward, services_->flights->GetSlotPosition(cell));
    AdditionalAnalyticsEventData context("Game_Screen", "in_game", "collection", "");
    context.ItemId = itemId;
    reward.AdditionalAnalyticsEventData = context;
    services_->playerModel.ClaimReward(reward, true);
    return true;
}

} // namespace lumvale
