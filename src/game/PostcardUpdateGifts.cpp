/*
 * Walks the saved story orders and looks each started one up by id in both configs. The rewards of
 * the counted tasks are flattened to one id per unit, and the local ids are then struck off the
 * remote ones. An order missing from either config adds nothing.
 */
#include "game/PostcardUpdateGifts.h"

#include "progression/OrderRecords.h"

#include <algorithm>

namespace lumvale {

namespace {

const OrderConfig* FindStoryOrder(const PostcardResponse& config, const std::string& id)
{
    const auto& orders = config.Postcard.StoryOrders;
    const auto found
        = std::find_if(orders.begin(), orders.end(), [&](const OrderConfig& order) { return order.Id == id; });
    return found == orders.end() ? nullptr : &*found;
}

// Tasks count up to and including taskIndex, or in full for a completed order: with taskIndex 2,
// positions 0, 1 and 2 pass and 3 does not. An order without Tasks gives an empty list.
std::vector<RewardConfig> CountedTaskRewards(const OrderConfig& order, bool completed, std::int32_t taskIndex)
{
    std::vector<RewardConfig> rewards;
    for (const auto& task : order.Tasks.value_or(std::vector<OrderTaskConfig> {}))
        if ((completed || task.Position < taskIndex + 1) && task.Rewards)
            rewards.insert(rewards.end(), task.Rewards->begin(), task.Rewards->end());
    return rewards;
}

// Repeats an id once per unit, so quantity 3 gives three entries. The max turns a negative
// quantity into none; cast directly to size_t it would become a huge count.
std::vector<std::string> ItemIds(const std::vector<RewardConfig>& rewards)
{
    std::vector<std::string> ids;
    for (const auto& reward : rewards)
        if (reward.Type == RewardConfig::TypeItem && reward.InternalId)
            ids.insert(ids.end(), static_cast<std::size_t>(std::max(reward.Quantity, 0)), *reward.InternalId);
    return ids;
}

} // namespace

PostcardUpdateGifts GetPostcardUpdateGifts(
    const PostcardData& saved, const PostcardResponse& localConfig, const PostcardResponse& remoteConfig)
{
    PostcardUpdateGifts gifts;
    for (const auto& record : saved.StoryOrders) {
        if (!record || record->StartedAt <= 0)
            continue;
        const auto* localOrder = FindStoryOrder(localConfig, record->Id);
        const auto* remoteOrder = FindStoryOrder(remoteConfig, record->Id);
        if (!localOrder || !remoteOrder)
            continue;
        const bool completed = std::find(saved.CompletedOrderIds.begin(), saved.CompletedOrderIds.end(), record->Id)
            != saved.CompletedOrderIds.end();
        const auto remoteRewards = CountedTaskRewards(*remoteOrder, completed, record->TaskIndex);
        // Experts are added without a look at the local rewards, and before the early continue
        // below, so an order with no remote items still yields them.
        for (const auto& reward : remoteRewards)
            if (reward.Type == RewardConfig::TypeExpert && reward.InternalId)
                gifts.Experts.push_back(*reward.InternalId);
        const auto remoteItems = ItemIds(remoteRewards);
        if (remoteItems.empty())
            continue;
        // Older files reward the whole order instead of its tasks.
        auto localItems = ItemIds(localOrder->Tasks ? CountedTaskRewards(*localOrder, completed, record->TaskIndex)
                                                    : localOrder->Rewards.value_or(std::vector<RewardConfig> {}));
        // Erasing the match makes each local unit cancel just one remote unit: remote a, a, b
        // against local a leaves a and b as gifts.
        for (const auto& id : remoteItems) {
            const auto paid = std::find(localItems.begin(), localItems.end(), id);
            if (paid != localItems.end())
                localItems.erase(paid);
            else
                gifts.Items.push_back(id);
        }
    }
    return gifts;
}

} // namespace lumvale
