#pragma once

#include "board/Collectable.h"

#include <cstdint>

namespace lumvale {

// The player's four balances as the resource controller needs them; the player model implements it.
class IPlayerResources {
public:
    virtual ~IPlayerResources() = default;

    // Experience, energy, coins or gems; 0 for any other kind.
    virtual std::int32_t GetResourceValue(ResourceType type) const = 0;
    // Adds through the model's own rules and gives the new balance (the new experience for Reputation).
    virtual std::int32_t AddResource(ResourceType type, std::int32_t amount) = 0;
    // Sets the balance directly, raising the balance's own change event.
    virtual void SetResourceValue(ResourceType type, std::int32_t value) = 0;
};

} // namespace lumvale
