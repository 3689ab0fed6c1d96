/*
 * Passes socket lookups on to the attached carousel and keeps, per task, the card or the last
 * known point for its reward burst.
 */
#include "hud/CarouselPorts.h"

#include "hud/CarouselOrderCharacterPresenter.h"
#include "hud/CarouselPresenter.h"

namespace lumvale {

void CarouselPorts::Attach(CarouselPresenter& carousel)
{
    carousel_ = &carousel;
}

std::optional<engine::Vector3> CarouselPorts::RibbonSocketPosition(const Order& order, const std::string& itemId) const
{
    if (!carousel_)
        return std::nullopt;
    return carousel_->RibbonSocketPosition(order, itemId);
}

void CarouselPorts::RecordCard(const OrderTask& task, CarouselOrderCharacterPresenter& card)
{
    // Recording a task again replaces its entry and drops a point taken at an earlier pull.
    cards_[&task] = { &card, std::nullopt };
}

void CarouselPorts::RecordPull(const OrderTask& task)
{
    const auto found = cards_.find(&task);
    if (found != cards_.end() && found->second.card)
        found->second.pulledAt = found->second.card->RewardContainerPosition();
}

std::optional<engine::Vector3> CarouselPorts::RewardStartPoint(const OrderTask& task) const
{
    const auto found = cards_.find(&task);
    if (found == cards_.end())
        return std::nullopt;
    // A living card wins over the recorded point, so a card that moved after the pull gives its
    // present position.
    if (found->second.card)
        return found->second.card->RewardContainerPosition();
    return found->second.pulledAt;
}

} // namespace lumvale
