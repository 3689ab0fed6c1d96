#pragma once

#include "shell/FunnelAttributesManager.h"
#include "shell/IProducerCooldowns.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumvale {

// Reports when every active producer on the board is recharging at once.
class ProducerRechargeableEventManager final : public IProducerCooldowns {
public:
    // What the report reads of the board; the board service implements it through an adapter.
    class IBoardProducers {
    public:
        struct Producer {
            std::string ItemId;
            bool IsCharging = false;
        };
        virtual ~IBoardProducers() = default;
        // Producers that are not immovable, bubbled or blocked from merging, in board order.
        virtual std::vector<Producer> BoardProducers() const = 0;
        // Active producers, chests and gift bags on the board.
        virtual std::int32_t ProducersCount() const = 0;
    };

    // funnelTime: the play time in whole seconds.
    ProducerRechargeableEventManager(
        const IBoardProducers& board, FunnelAttributesManager& funnel, std::function<std::int64_t()> funnelTime);

    // Called each time a producer starts recharging.
    void OnProducerCooldown() override;

private:
    const IBoardProducers& board_;
    FunnelAttributesManager& funnel_;
    std::function<std::int64_t()> funnelTime_;
};

} // namespace lumvale
