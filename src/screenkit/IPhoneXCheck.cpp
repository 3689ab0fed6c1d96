/*
 * Keeps an element's layout shift in step with the safe area reported by the screen manager. Start
 * registers the component, subscribes to screen changes and evaluates once; later changes follow
 * the same path through NeedToApplyAdjustment and UpdateAdjustment to DoAdjustment. The
 * adjustmentEnabled flag records the current state, so the shift is added or removed just on a
 * change of answer. A shared list of started checks lets ForceApply reach them without a scene
 * search.
 */
#include "screenkit/IPhoneXCheck.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screenkit/ScreenManager.h"

#include <algorithm>
#include <vector>

namespace lumvale {

namespace {

// The started checks; handles, so one destroyed with its scene reads as gone.
std::vector<engine::Handle<IPhoneXCheck>>& Living()
{
    static std::vector<engine::Handle<IPhoneXCheck>> checks;
    return checks;
}

} // namespace

void IPhoneXCheck::Start()
{
    // Handles of destroyed checks are dropped here too, so the list does not keep growing across
    // scenes.
    std::erase_if(Living(), [](const auto& check) { return !check; });
    Living().emplace_back(this);
    if (auto* screens = screenkit::ScreenManager::Instance())
        screenChanged_ = screens->ScreenChanged.Subscribe([this] { OnScreenChanged(); });
    // The event reports later changes, so the current state has to be evaluated once by hand.
    OnScreenChanged();
}

void IPhoneXCheck::OnDestroy()
{
    std::erase_if(Living(), [this](const auto& check) { return !check || check.Get() == this; });
    screenChanged_.Reset();
}

void IPhoneXCheck::ForceApply()
{
    // Iterates over a copy, so a check that starts or is destroyed during an adjustment cannot
    // invalidate the loop; the handle test then skips those already gone.
    for (const auto& check : std::vector<engine::Handle<IPhoneXCheck>>(Living()))
        if (check && !check->adjustmentEnabled)
            check->UpdateAdjustment(true);
}

bool IPhoneXCheck::NeedToApplyAdjustment() const
{
    auto* screens = screenkit::ScreenManager::Instance();
    switch (safeArea) {
    case SafeArea::Top:
        return screens && screens->HasTopSafeArea();
    case SafeArea::Bottom:
        return screens && screens->HasBottomSafeArea();
    default:
        engine::Log::Error("[IPhoneXCheck] Please update safe area value to either Top or Bottom");
        return false;
    }
}

void IPhoneXCheck::OnScreenChanged()
{
    UpdateAdjustment(NeedToApplyAdjustment());
}

void IPhoneXCheck::UpdateAdjustment(bool newValue)
{
    // Offsets are added to the current layout values, so repeating the same answer would shift the
    // element again. With padding 40, y goes from 10 to 50 and back to 10, provided padding keeps
    // its value in between.
    if (newValue == adjustmentEnabled)
        return;
    DoAdjustment(newValue ? padding : -padding);
    adjustmentEnabled = newValue;
}

void IPhoneXCheck::DoAdjustment(float offset)
{
    auto* rect = GetTransform().AsRect();
    if (!rect)
        return;
    auto* element = GetComponent<engine::LayoutElement>();
    auto* group = GetComponent<engine::LayoutGroup>();
    switch (mode) {
    case Mode::Position:
        rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vector2 { 0, offset });
        break;
    case Mode::PreferredHeight:
        if (element)
            element->preferredHeight += offset;
        break;
    case Mode::TopPadding:
        rect->SetOffsetMax(rect->OffsetMax() + engine::Vector2 { 0, offset });
        break;
    case Mode::BottomPadding:
        rect->SetOffsetMin(rect->OffsetMin() + engine::Vector2 { 0, offset });
        break;
    case Mode::LayoutGroupTopPadding:
        // The cast drops the fraction toward zero for both signs, so taking back matches applying:
        // 10.6 adds 10 and -10.6 subtracts 10.
        if (group)
            group->padding.top += static_cast<float>(static_cast<int>(offset));
        break;
    case Mode::LayoutGroupBottomPadding:
        if (group)
            group->padding.bottom += static_cast<float>(static_cast<int>(offset));
        break;
    case Mode::Height:
        rect->SetSizeDelta(rect->SizeDelta() + engine::Vector2 { 0, offset });
        break;
    case Mode::MinHeight:
        if (element)
            element->minHeight += offset;
        break;
    case Mode::Width:
        rect->SetSizeDelta(rect->SizeDelta() + engine::Vector2 { offset, 0 });
        break;
    }
    engine::UISystem::NotifyLayoutChanged();
}

} // namespace lumvale
