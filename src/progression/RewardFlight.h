#pragma once

#include "board/Collectable.h"
#include "board/FlightTarget.h"
#include "platform/core/Event.h"
#include "platform/scene/VectorMath.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lumvale {

// The view side of a reward's flight; the HUD implements these.

// Where rewards fly and what stands for each resource.
class IItemCollectionConfig {
public:
    virtual ~IItemCollectionConfig() = default;
    // The item whose visual stands for the resource kind.
    virtual std::string GetResourceItemId(ResourceType type) const = 0;
    // None while no counter of that kind has registered its point.
    virtual std::optional<engine::Vector3> GetResourceItemTopBarPosition(ResourceType type) const = 0;
    // The run-time point item rewards fly to; none until a view sets it.
    virtual std::optional<engine::Vector3> ItemRewardPosition() const = 0;
};

// Several copies of one icon flying one after the other.
class IFlyingItemBurst {
public:
    virtual ~IFlyingItemBurst() = default;
    // The index of the copy within the burst.
    virtual engine::Event<std::int32_t>& SingleItemReachedDestination() = 0;
    virtual engine::Event<>& AllItemsFlightComplete() = 0;
    virtual void Fly(engine::Vector3 from, engine::Vector3 to) = 0;
    // The same towards a target that may move while the copies fly; a view without moving targets
    // flies to where the target stands now.
    virtual void FlyTo(engine::Vector3 from, FlightTarget to) { Fly(from, to.Refresh()); }
};

class IFlyingItemBurstFactory {
public:
    virtual ~IFlyingItemBurstFactory() = default;
    // A burst of `itemCount` copies showing the visual of `visualItemId`.
    virtual std::shared_ptr<IFlyingItemBurst> Create(const std::string& visualItemId, std::int32_t itemCount) = 0;
};

} // namespace lumvale
