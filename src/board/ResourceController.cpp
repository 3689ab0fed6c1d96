/*
 * Passes resource changes on to the player model and announces those that must show at once.
 * OnInstantChange is raised before the model is changed, so a listener has to use the value in the
 * event: the model still holds the old one at that moment.
 */
#include "board/ResourceController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace lumvale {

ResourceController::ResourceController(IPlayerResources& playerModel)
    : playerModel_(playerModel)
{ }

std::int32_t ResourceController::AddResource(ResourceType type, std::int32_t amount, bool animate)
{
    if (!animate) {
        // Summed wide and clamped as the balance caps, so a huge reward cannot wrap the shown value.
        auto expected = static_cast<std::int64_t>(playerModel_.GetResourceValue(type)) + amount;
        // For example, 2,147,483,600 plus 100 is 2,147,483,700 in 64 bits and is announced as
        // 2,147,483,647.
        expected = std::clamp<std::int64_t>(
            expected, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        OnInstantChange.Invoke(type, static_cast<std::int32_t>(expected));
    }
    return playerModel_.AddResource(type, amount);
}

void ResourceController::SetResource(ResourceType type, std::int32_t value)
{
    // The kind is checked before the event, so an unknown one throws with no listener called and
    // the model unchanged.
    switch (type) {
    case ResourceType::Reputation:
    case ResourceType::Energy:
    case ResourceType::Coins:
    case ResourceType::Gems:
        break;
    default:
        throw std::out_of_range("resourceType");
    }
    OnInstantChange.Invoke(type, value);
    playerModel_.SetResourceValue(type, value);
}

} // namespace lumvale
