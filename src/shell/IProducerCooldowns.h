#pragma once

namespace lumvale {

// Where a producer that starts recharging is reported; ProducerRechargeableEventManager implements it.
class IProducerCooldowns {
public:
    virtual ~IProducerCooldowns() = default;
    // Called each time a producer starts recharging.
    virtual void OnProducerCooldown() = 0;
};

} // namespace lumvale
