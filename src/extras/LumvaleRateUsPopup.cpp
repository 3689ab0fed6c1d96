/*
 * Pushes the rating question, waits for its decision and, when that is false, replaces it with the
 * feedback popup and waits for that to close.
 */
#include "extras/LumvaleRateUsPopup.h"

#include "extras/LeaveFeedbackPopup.h"
#include "extras/RateUsPopup.h"
#include "screenkit/INavigation.h"
#include "services/storage/PreferencesEx.h"

namespace lumvale {

bool LumvaleRateUsPopup::ShouldShow(const PopupsTriggerConfigHelper::TriggerCondition& condition)
{
    // An absent key reads as 0, so the question stays possible until another value is stored; this
    // check itself stores nothing.
    return Popup::ShouldShow(condition) && orvani::PreferencesEx::Store().GetInt(RateUsPopup::RateUsShownKey, 0) == 0;
}

engine::Task<> LumvaleRateUsPopup::Show(std::string)
{
    auto* popup = navigation_.Push<RateUsPopup>(true);
    auto decisionTask = popup ? popup->DecisionTask() : std::nullopt;
    if (!decisionTask)
        co_return;
    const bool decided = co_await std::move(*decisionTask);
    if (decided)
        co_return;
    auto* feedback = navigation_.Replace<LeaveFeedbackPopup>();
    if (!feedback)
        co_return;
    auto closed = feedback->CloseTask();
    co_await closed;
}

} // namespace lumvale
