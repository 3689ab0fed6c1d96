/*
 * Adds a live countdown to the base resource counter. Update copies the cooldown's progress and
 * seconds from the player model to the icon's fill and the timer label, while the timer's
 * visibility is settled on binding and on balance updates, through ShowTimerFor. Awake prepares
 * the tag that SetTimerText puts before the digits.
 */
#include "hud/UIResourcePresenterEnergy.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

#include <charconv>
#include <fmt/format.h>

namespace lumvale {

void UIResourcePresenterEnergy::Awake()
{
    monospaceStartTag_ = fmt::format("<mspace={}>", timerMonospaceValue);
    // Room for the tag, any 64-bit count and the unit, so the per-frame rebuild never grows it.
    timerBuilder_.reserve(monospaceStartTag_.size() + 24);
}

void UIResourcePresenterEnergy::InitializeAsResource(PlayerModel::Resource& resource, ResourceType type,
    ItemCollectionConfig& itemCollection, ResourceController& resourceController, PlayerModel& playerModel)
{
    UIResourcePresenter::InitializeAsResource(resource, type, itemCollection, resourceController, playerModel);
    ShowTimerFor(resource.Value());
}

void UIResourcePresenterEnergy::OnResourceUpdated(std::int32_t newValue, std::int32_t oldValue)
{
    UIResourcePresenter::OnResourceUpdated(newValue, oldValue);
    ShowTimerFor(newValue);
}

// The timer is hidden at capacity and above it: with a capacity of 30, a value of 29 shows it,
// while 30 and 35 hide it.
void UIResourcePresenterEnergy::ShowTimerFor(std::int32_t value)
{
    if (timerContainer && playerModel_)
        timerContainer->SetActive(value < playerModel_->EnergyCapacity());
}

void UIResourcePresenterEnergy::Update()
{
    if (!playerModel_)
        return;
    SetProgress(playerModel_->EnergyCooldownProgress());
    SetTimerText(playerModel_->EnergyCooldown());
}

void UIResourcePresenterEnergy::SetTimerText(std::int64_t seconds)
{
    // A hidden timer skips the text work; without a container the label is written regardless.
    if (!timerText || (timerContainer && !timerContainer->ActiveInHierarchy()))
        return;
    // assign keeps the capacity reserved in Awake, so the text is rebuilt in place; 75 seconds
    // give the tag followed by 75s.
    timerBuilder_.assign(monospaceStartTag_);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, seconds).ptr;
    timerBuilder_.append(digits, end);
    timerBuilder_.push_back('s');
    timerText->SetText(timerBuilder_);
}

void UIResourcePresenterEnergy::SetProgress(float value)
{
    if (fillIcon)
        fillIcon->fillAmount = value;
}

} // namespace lumvale
