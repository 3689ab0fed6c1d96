#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"

#include <optional>

namespace orvani {

// On the facade's host object: raises the pause and focus events, totals the time spent paused and
// hosts the services' routines (they end with the host object).
class AppLifecycleHelper : public engine::Component {
public:
    engine::Event<bool, float> OnApplicationPauseEvent;
    engine::Event<bool> OnApplicationFocusEvent;

    float TimeFromLastPause() const;
    float TotalPauseTime() const;
    float TimeFromLastUnfocus() const;

    engine::TaskScope& Routines() { return routines_; }

    // What the engine reports; public so a backend without a scene broadcast can forward it.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    float totalPauseTime_ = 0;
    std::optional<engine::DateTime> pauseDateTime_;
    std::optional<engine::DateTime> unfocusDateTime_;
    engine::TaskScope routines_;
};

} // namespace orvani
