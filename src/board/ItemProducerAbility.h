#pragma once

#include "board/ItemAbilities.h"
#include "board/ItemAbility.h"
#include "board/ItemAbilityServices.h"
#include "board/ItemReminder.h"
#include "board/UnixTimestamp.h"
#include "platform/core/Log.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lumvale {

// What the tap and the self-spawning producers share: the item's producer entry, the charge store
// over it and the reminder of the refill.
template <class Record, class Store> class ItemProducerAbility : public ItemAbilityOf<Record> {
public:
    const ProducerConfig& Config() const { return config_; }
    Store& Rechargeable() { return *rechargeable_; }
    const Store& Rechargeable() const { return *rechargeable_; }

    bool CanProduce() const
    {
        return rechargeable_->HasCharge() && (config_.SpawnLimit == 0 || this->TypedData().SpawnLeft > 0);
    }
    void ScheduleNotification() { reminder_->Schedule(ItemName(this->Owner()), rechargeable_->Cooldown()); }

    void OnSell() override
    {
        reminder_->Cancel();
        this->TypedData().SellTimestamp = UnixTimestamp::GetTotalMilliseconds();
    }
    void PutInInventory() override { reminder_->Cancel(); }

protected:
    ItemProducerAbility(Item& item, std::shared_ptr<Record> data)
        : ItemAbilityOf<Record>(item, data)
        , record_(std::move(data))
    { }

    // Takes the entry (without one the producer runs on an empty entry, and says so), then the
    // store makeStore builds over it and the reminder.
    template <class MakeStore>
    void InitializeProducer(const ItemAbilityServices& services, const std::optional<ProducerConfig>& entry,
        std::string_view kind, std::string_view key, MakeStore makeStore)
    {
        services_ = &services;
        if (entry)
            config_ = *entry;
        else
            engine::Log::Error("Item \"" + this->Owner().Id() + "\" has " + std::string(kind) + " record but no \""
                + std::string(key) + "\" entry");
        rechargeable_ = makeStore();
        reminder_.emplace(services, ItemReminder::Kind::ProducerRefreshed, record_, this->TypedData().NotificationId);
    }

    std::shared_ptr<Record> record_;
    const ItemAbilityServices* services_ = nullptr;
    ProducerConfig config_;
    std::unique_ptr<Store> rechargeable_;
    std::optional<ItemReminder> reminder_;
};

} // namespace lumvale
