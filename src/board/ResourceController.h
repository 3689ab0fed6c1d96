#pragma once

#include "board/Collectable.h"
#include "board/IPlayerResources.h"
#include "platform/core/Event.h"

#include <cstdint>

namespace lumvale {

// Rewards and sales add resources here, so a counter that must jump at once learns the value
// before any flight lands.
class ResourceController {
public:
    explicit ResourceController(IPlayerResources& playerModel);

    // Without animation raises OnInstantChange(type, current + amount) first.
    std::int32_t AddResource(ResourceType type, std::int32_t amount, bool animate);
    // Debug setter; throws std::out_of_range naming "resourceType" for an unknown kind.
    void SetResource(ResourceType type, std::int32_t value);

    engine::Event<ResourceType, std::int32_t> OnInstantChange;

private:
    IPlayerResources& playerModel_;
};

} // namespace lumvale
