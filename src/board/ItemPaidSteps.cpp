// The paid steps of an item, whole under a kill: the board is stored with the step and the price it
// owes, then "player_data" with the spending and the grant's id; the board's next load pays what
// "player_data" lacks.
#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemAbilities.h"
#include "board/ItemRegistry.h"
#include "board/UnixTimestamp.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cstdint>
#include <utility>

namespace lumvale {

std::int32_t Item::PayFor(
    const lumvale::Collectable& price, std::string_view action, const std::function<void(std::int32_t)>& step)
{
    const auto& services = ActionServices();
    auto& player = services.playerModel;
    // The count tells apart two steps of one process within the same millisecond.
    static std::uint64_t sequence = 0;
    const ItemPendingSpend owed { fmt::format(
                                      "{}:{}:{}:{}", action, id_, UnixTimestamp::GetTotalMilliseconds(), ++sequence),
        std::string(action), CollectableConfig { price.Type, price.Amount } };
    std::int32_t balance = 0;
    {
        PlayerModel::DeferredSave deferred(player);
        balance = player.SpendResource(price);
        step(balance);
        RecordPayment(owed);
        data_.PendingSpend = owed;
        services.boardLogic.SaveNow();
    }
    // The next board save drops it; a load that still finds it sees the grant paid.
    data_.PendingSpend.reset();
    return balance;
}

void Item::RecordPayment(const ItemPendingSpend& owed)
{
    auto& player = ActionServices().playerModel;
    if (owed.Action == ProducerSkipAction && !player.FreeProducerSkipDone()) {
        player.CompleteTutorial(TutorialType::Producer);
        player.SetFreeProducerSkipDone(true);
    }
    player.RecordAppliedGrant(owed.Id);
}

void Item::DiscoverUnlocked()
{
    if (auto* registry = Services().registry)
        registry->DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { id_ });
}

void Item::SettlePendingSpend(Cell cell)
{
    // Without the player model there is nobody to charge; the record waits for a load that has one.
    if (!data_.PendingSpend || !Services().abilities)
        return;
    const auto owed = *std::exchange(data_.PendingSpend, std::nullopt);
    const auto& services = ActionServices();
    auto& player = services.playerModel;
    if (!player.HasAppliedGrant(owed.Id)) {
        engine::Log::Warning(fmt::format("The {} of item \"{}\" was not paid; charging it now", owed.Action, id_));
        PlayerModel::DeferredSave deferred(player);
        player.SpendResource(lumvale::Collectable(owed.Cost));
        RecordPayment(owed);
    }
    // The rest of an unlock follows the board's write; doing it again changes nothing.
    if (owed.Action == ItemUnlockAction) {
        services.boardLogic.UnlockAdjacentSlots(cell);
        DiscoverUnlocked();
    }
}

} // namespace lumvale
