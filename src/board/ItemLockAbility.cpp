/*
 * Runs a chest's countdown around one stored value, FinishAt, the unix time in milliseconds at
 * which it ends. Use sets it, SpeedUp pulls it to the present, and returning from the inventory or
 * undoing a sale pushes it later. Progress is derived from it by Revalidate, and the tick that
 * sees Progress reach 1 executes the unlock command. The reminder is cancelled or scheduled again
 * along with these changes.
 */
#include "board/ItemLockAbility.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemAbilities.h"
#include "board/LumvaleTimeExtensions.h"
#include "board/UnixTimestamp.h"
#include "board/UnlockChestCommand.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace lumvale {

// The base gets a copy of the pointer and is initialized first; only then is the pointer moved
// into record_.
ItemLockAbility::ItemLockAbility(Item& item, std::shared_ptr<ItemLockAbilityData> data)
    : ItemAbilityOf(item, data)
    , record_(std::move(data))
{ }

void ItemLockAbility::Initialize(const ItemAbilityServices& services)
{
    services_ = &services;
    // Without an entry config_ stays empty, so IsOpened returns true and neither taps nor ticks do
    // anything.
    if (const auto& entry = Owner().Config().Lock)
        config_ = *entry;
    else
        engine::Log::Error("Item \"" + Owner().Id() + "\" has a lock record but no \"lock\" entry");
    reminder_.emplace(services, ItemReminder::Kind::ChestOpened, record_, TypedData().NotificationId);
    Revalidate();
}

bool ItemLockAbility::IsOpened() const
{
    return !config_.TransformsInto || config_.TransformsInto->empty();
}

bool ItemLockAbility::IsOpening() const
{
    return !IsOpened() && TypedData().FinishAt.has_value();
}

bool ItemLockAbility::IsFinished()
{
    Revalidate();
    return Progress >= 1.0f;
}

std::int64_t ItemLockAbility::SecondLeft() const
{
    return LumvaleTimeExtensions::SecondsLeftUntil(TypedData().FinishAt);
}

Collectable ItemLockAbility::UnlockSkipCost() const
{
    const auto seconds = static_cast<float>(SecondLeft());
    const auto total = static_cast<float>(config_.TimeToCountdown);
    // A zero countdown has no time left to pay for.
    const float share = total > 0 ? seconds / total : 0.0f;
    const Collectable skip(config_.SkipCost);
    // A custom cost may fall to 0 as time runs out, while the configured one stays at least 1.
    // With 900 of 3600 seconds left, an amount of 10 gives 2.5, rounded up to 3.
    if (const auto& custom = TypedData().UnlockCostCustom)
        return Collectable(skip.Type, static_cast<std::int32_t>(std::ceil(share * static_cast<float>(*custom))));
    return Collectable(
        skip.Type, std::max(1, static_cast<std::int32_t>(std::ceil(share * static_cast<float>(skip.Amount)))));
}

void ItemLockAbility::Revalidate()
{
    const auto& finishAt = TypedData().FinishAt;
    if (!finishAt) {
        Progress = 0;
        return;
    }
    // A started chest without a countdown is complete at once; this also avoids dividing by zero
    // below.
    if (config_.TimeToCountdown <= 0) {
        Progress = 1;
        return;
    }
    const double left
        = (*finishAt - UnixTimestamp::GetTotalMilliseconds()) / (static_cast<double>(config_.TimeToCountdown) * 1000.0);
    // With 900 of 3600 seconds left, Progress is 0.75. The clamp keeps it within 0 and 1 when the
    // finish is long past or further away than a full countdown.
    Progress = static_cast<float>(1.0 - std::clamp(left, 0.0, 1.0));
}

void ItemLockAbility::SpeedUp()
{
    // Doesn't open the chest itself; the next ProcessTick finds the time used up and does.
    TypedData().FinishAt = UnixTimestamp::GetTotalMilliseconds();
    reminder_->Cancel();
}

void ItemLockAbility::ScheduleUnlockNotification(float seconds)
{
    reminder_->Schedule(ItemName(Owner()), seconds);
}

bool ItemLockAbility::ProcessClick(Cell)
{
    if (IsOpened() || TypedData().FinishAt)
        return false;
    Owner().StartUnlock();
    return true;
}

void ItemLockAbility::ProcessTick(Cell cell)
{
    // An open chest has nothing to open into.
    if (IsOpened())
        return;
    Revalidate();
    if (Progress < 1.0f)
        return;
    UnlockChestCommand unlock(cell, 0);
    services_->boardLogic.ExecuteCommand(unlock, true);
    Unlocked.Invoke(true);
}

void ItemLockAbility::Use()
{
    TypedData().FinishAt
        = UnixTimestamp::GetTotalMilliseconds() + static_cast<double>(config_.TimeToCountdown) * 1000.0;
    ScheduleUnlockNotification(static_cast<float>(config_.TimeToCountdown));
}

void ItemLockAbility::PutInInventory()
{
    reminder_->Cancel();
}

void ItemLockAbility::TakeFromInventory(double delayMilliseconds)
{
    if (!TypedData().FinishAt)
        return;
    *TypedData().FinishAt += delayMilliseconds;
    // The reminder went with the chest into the inventory; it comes back with it.
    ScheduleForTimeLeft();
}

void ItemLockAbility::OnSell()
{
    TypedData().SellTimestamp = UnixTimestamp::GetTotalMilliseconds();
    reminder_->Cancel();
}

void ItemLockAbility::OnSellUndo()
{
    // A chest sold before its countdown began has nothing to shift. Otherwise 30 seconds spent
    // sold move the finish 30 seconds later.
    if (!TypedData().FinishAt)
        return;
    *TypedData().FinishAt += UnixTimestamp::GetTotalMilliseconds() - TypedData().SellTimestamp;
    ScheduleForTimeLeft();
}

void ItemLockAbility::ScheduleForTimeLeft()
{
    const auto left
        = LumvaleTimeExtensions::ToIntSeconds(*TypedData().FinishAt - UnixTimestamp::GetTotalMilliseconds());
    if (left > 0)
        ScheduleUnlockNotification(static_cast<float>(left));
}

} // namespace lumvale
