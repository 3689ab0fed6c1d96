/*
 * Keeps an item in a bubble until a wall-clock deadline, stored in the record as milliseconds.
 * Each tick recomputes Progress from that deadline and runs the break command once it reaches 1,
 * while Use takes the other way out and frees the item. Pausing holds Progress at 0 but does not
 * move the deadline.
 */
#include "board/ItemBubbleAbility.h"

#include "board/BoardLogic.h"
#include "board/BreakBubbleCommand.h"
#include "board/BubbleSettings.h"
#include "board/Item.h"
#include "board/ItemAbilities.h"
#include "board/LumvaleTimeExtensions.h"
#include "board/UnixTimestamp.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace lumvale {

namespace {
// Config returns a reference, so the empty case needs an object that outlives the call.
const std::optional<BubbleConfig> noSettings;
}

ItemBubbleAbility::ItemBubbleAbility(
    Item& item, std::shared_ptr<ItemBubbleAbilityData> data, const ItemAbilityServices& services)
    : ItemAbilityOf(item, std::move(data))
    , services_(&services)
{
    // A record that already has a deadline keeps it. Otherwise a BreakTimeout of 60 at time
    // 1000000 gives 1060000.
    if (TypedData().FinishAt)
        return;
    if (const auto& config = Config())
        TypedData().FinishAt
            = UnixTimestamp::GetTotalMilliseconds() + static_cast<double>(config->BreakTimeout) * 1000.0;
    else
        // Without a deadline the bubble waits to be freed rather than popping into nothing.
        engine::Log::Error("Bubble of \"" + item.Id() + "\": no bubble settings; it does not pop by itself");
}

void ItemBubbleAbility::Initialize(const ItemAbilityServices& services)
{
    services_ = &services;
    Revalidate();
}

const std::optional<BubbleConfig>& ItemBubbleAbility::Config() const
{
    return services_->bubbleSettings ? services_->bubbleSettings->Config() : noSettings;
}

// Recomputes first, so the answer does not depend on when the last tick ran.
bool ItemBubbleAbility::IsFinished()
{
    Revalidate();
    return Progress >= 1.0f;
}

std::int64_t ItemBubbleAbility::SecondLeft() const
{
    return LumvaleTimeExtensions::SecondsLeftUntil(TypedData().FinishAt);
}

void ItemBubbleAbility::Revalidate()
{
    const auto& finishAt = TypedData().FinishAt;
    // Zero keeps ProcessTick from popping a bubble that is paused or has no deadline.
    if (paused_ || !finishAt) {
        Progress = 0;
        return;
    }
    const auto& config = Config();
    const double timeout = config ? static_cast<double>(config->BreakTimeout) * 1000.0 : 0.0;
    // Without a usable timeout there is no fraction to compute, so Progress jumps from 0 to 1 at
    // the deadline.
    if (timeout <= 0) {
        Progress = *finishAt <= UnixTimestamp::GetTotalMilliseconds() ? 1.0f : 0.0f;
        return;
    }
    // With a 60000 ms timeout and 15000 ms left this is 0.25, so Progress is 0.75. The clamp
    // covers a passed deadline and one further off than the current timeout.
    const double left = (*finishAt - UnixTimestamp::GetTotalMilliseconds()) / timeout;
    Progress = static_cast<float>(1.0 - std::clamp(left, 0.0, 1.0));
}

// Reports the tap as handled without doing anything; freeing goes through Use.
bool ItemBubbleAbility::ProcessClick(Cell)
{
    return true;
}

void ItemBubbleAbility::ProcessTick(Cell cell)
{
    Revalidate();
    if (Progress < 1.0f)
        return;
    BreakBubbleCommand pop(cell, 0);
    pop.Init(*services_);
    services_->boardLogic.ExecuteCommand(pop, true);
}

void ItemBubbleAbility::Use()
{
    // The bubble and the merge block go in one call, so the item does not keep one without the
    // other.
    RemoveAbilitiesInPlace(services_->boardLogic, Owner(),
        { ItemAbilityData::BubbleType, ItemAbilityData::BlockMergeAbility }, Item::SpawnedFromRemovedFromBubble {});
}

} // namespace lumvale
