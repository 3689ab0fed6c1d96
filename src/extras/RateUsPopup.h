#pragma once

#include "hud/BaseScreen.h"
#include "platform/core/Task.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"

#include <memory>
#include <optional>

namespace lumvale {

// The in-game rate-us question. Loading it marks it shown for the life of the installation,
// whatever the answer; DecisionTask answers true for close and yes, false for no (the popup then
// stays for the feedback popup to replace it).
class RateUsPopup : public BaseScreen<EmptyIntent> {
public:
    static constexpr const char* RateUsShownKey = "rate_us_shown";

    static std::shared_ptr<const ScreenTemplate> Template();

    // None before the popup has loaded.
    std::optional<engine::Task<bool>> DecisionTask() const;

    void OnClickClose();
    void OnClickYes();
    void OnClickNo();
    static void OpenNativeRateUsPopup();

protected:
    void OnScreenLoading() override;

private:
    void Decide(bool decision);

    std::optional<engine::TaskCompletionSource<bool>> decisionTcs_;
};

} // namespace lumvale
