#pragma once

#include "platform/core/Task.h"
#include "screenkit/PopupsTriggerConfigHelper.h"

#include <cstdint>
#include <string>

namespace lumvale {

// A start-up popup of the PopupManager: its name in the remote order, how it counts app starts,
// when it is due and how it shows.
class Popup {
public:
    virtual ~Popup() = default;

    virtual std::string Name() const { return {}; }
    // Whether this app start counts for the popup.
    virtual bool IncrementAppStartCount() { return true; }
    virtual void LogAppStartIncremented(std::int32_t /*count*/) { }
    // When not counting: whether the counter returns to 0 (otherwise it is kept).
    virtual bool ResetAppStartCount() { return false; }
    virtual bool ShouldShow(const PopupsTriggerConfigHelper::TriggerCondition& condition)
    {
        return PopupsTriggerConfigHelper::CanShowPopup(Name(), condition);
    }
    virtual engine::Task<> Show(std::string source);
};

} // namespace lumvale
