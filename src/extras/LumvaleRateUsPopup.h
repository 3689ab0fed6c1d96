#pragma once

#include "screenkit/Popup.h"

#include <string>

namespace lumvale {

class INavigation;

// The start-up popup that asks for a rating once per installation; a no leads to the feedback
// popup in its place.
class LumvaleRateUsPopup : public Popup {
public:
    explicit LumvaleRateUsPopup(INavigation& navigation)
        : navigation_(navigation)
    { }

    std::string Name() const override { return "Rate_Us"; }
    bool ShouldShow(const PopupsTriggerConfigHelper::TriggerCondition& condition) override;
    engine::Task<> Show(std::string source) override;

private:
    INavigation& navigation_;
};

} // namespace lumvale
