#pragma once

#include "screenkit/Popup.h"

namespace lumvale {

// Decides when the advertising-tracking sequence is due: while the tracking authorization is not
// determined. Its counter returns to 0 on starts that do not count.
class BaseIDFAPopup : public Popup {
public:
    std::string Name() const override { return "IDFA"; }
    bool ResetAppStartCount() override { return true; }
    bool ShouldShow(const PopupsTriggerConfigHelper::TriggerCondition& condition) override;
};

} // namespace lumvale
