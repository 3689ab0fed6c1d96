/*
 * Picks the board's charging producers and has the ability of each schedule its own notification.
 */
#include "game/adapters/BoardProducerReminders.h"

#include "board/BoardLogic.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemPassiveProducerAbility.h"

namespace lumvale {

void BoardProducerReminders::ScheduleChargingProducers()
{
    const auto producers = board_.GetItemsByPredicate([](const Item& item) { return item.IsProducer(); });
    for (const auto& item : producers) {
        if (!item->IsCharging())
            continue;
        // The active ability is tried first and the passive one only if that cast gives null, so
        // an item holding both schedules just the active.
        if (auto* active = dynamic_cast<ItemActiveProducerAbility*>(item->ActiveProducer))
            active->ScheduleNotification();
        else if (auto* passive = dynamic_cast<ItemPassiveProducerAbility*>(item->PassiveProducer))
            passive->ScheduleNotification();
    }
}

} // namespace lumvale
