/*
 * Books and withdraws one notification for an ability and keeps its id in the ability's record.
 * Schedule first cancels, then starts the request and hands its result to Store, which waits for
 * the id. The shared ticket ties them together: each Cancel raises it, and Store compares the
 * value it was given with the current one.
 */
#include "board/ItemReminder.h"

#include "platform/core/Log.h"

namespace lumvale {

ItemReminder::ItemReminder(const ItemAbilityServices& services, Kind kind, std::shared_ptr<ItemAbilityData> record,
    std::optional<std::string>& idSlot)
    : services_(services)
    , kind_(kind)
    , record_(std::move(record))
    , idSlot_(&idSlot)
{ }

void ItemReminder::Schedule(std::string itemName, float seconds)
{
    Cancel();
    if (!services_.notifications)
        return;
    auto scheduling = kind_ == Kind::ProducerRefreshed
        ? services_.notifications->ScheduleProducerRefreshedNotification(std::move(itemName), seconds)
        : services_.notifications->ScheduleChestOpenedNotification(std::move(itemName), seconds);
    // Store is static and shares ownership of the record and the ticket, so it does not need this
    // object to still exist when the id arrives.
    auto store
        = Store(std::move(scheduling), record_, idSlot_, pending_, pending_->ticket, services_.notifications, kind_);
    if (services_.tasks)
        services_.tasks->Run(std::move(store));
    else
        engine::Log::Error("ItemReminder: no task scope; the reminder id is not kept");
}

void ItemReminder::Cancel()
{
    // Raised even when no id is stored, since a request may still be waiting for one. A request
    // started at ticket 5 finds 6 after a cancel and withdraws its own notification.
    ++pending_->ticket;
    if (!*idSlot_)
        return;
    if (services_.notifications)
        CancelId(*services_.notifications, kind_, **idSlot_);
    idSlot_->reset();
}

engine::Task<> ItemReminder::Store(engine::Task<std::optional<std::string>> scheduling,
    std::shared_ptr<ItemAbilityData> record, std::optional<std::string>* idSlot, std::shared_ptr<Pending> pending,
    std::uint64_t ticket, IItemNotifications* notifications, Kind kind)
{
    auto id = co_await std::move(scheduling);
    if (!id)
        co_return;
    if (pending->ticket != ticket) {
        // Cancelled or scheduled again while this one was under way.
        CancelId(*notifications, kind, *id);
        co_return;
    }
    // The record is held here, so the slot is still alive.
    (void)record;
    *idSlot = std::move(id);
}

void ItemReminder::CancelId(IItemNotifications& notifications, Kind kind, const std::string& id)
{
    if (kind == Kind::ProducerRefreshed)
        notifications.CancelProducerRefreshedNotification(id);
    else
        notifications.CancelChestOpenedNotification(id);
}

} // namespace lumvale
