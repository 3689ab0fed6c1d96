#pragma once

#include "board/ItemAbilityData.h"
#include "board/ItemAbilityServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lumvale {

// The local reminder of one producer or chest, whose id lives in the ability's record. Scheduling
// again cancels the reminder held before, and a cancel also voids a scheduling still under way: an
// id that arrives after it is cancelled at once instead of being stored.
class ItemReminder {
public:
    enum class Kind { ProducerRefreshed, ChestOpened };

    ItemReminder(const ItemAbilityServices& services, Kind kind, std::shared_ptr<ItemAbilityData> record,
        std::optional<std::string>& idSlot);

    void Schedule(std::string itemName, float seconds);
    void Cancel();

private:
    struct Pending {
        std::uint64_t ticket = 0;
    };

    static engine::Task<> Store(engine::Task<std::optional<std::string>> scheduling,
        std::shared_ptr<ItemAbilityData> record, std::optional<std::string>* idSlot, std::shared_ptr<Pending> pending,
        std::uint64_t ticket, IItemNotifications* notifications, Kind kind);
    static void CancelId(IItemNotifications& notifications, Kind kind, const std::string& id);

    const ItemAbilityServices& services_;
    Kind kind_;
    std::shared_ptr<ItemAbilityData> record_;
    std::optional<std::string>* idSlot_;
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

} // namespace lumvale
