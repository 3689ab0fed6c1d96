#pragma once

#include "platform/vendors/CloudAnalyticsSdk.h"

#include <functional>
#include <optional>

namespace orvani {

// The cloud analytics SDK's dependency check, run once per process. Crash reporting and the cloud
// analytics tracker wait for it; it counts as completed whatever its answer was.
class CloudSdkReadiness {
public:
    // Starts the check when nothing started it yet.
    static void Start();
    static bool Completed();
    // The answer, once there is one.
    static std::optional<engine::CloudAnalyticsSdk::DependencyStatus> Status();
    // Runs the action once the check has completed: at once when it already has, else in order later.
    static void WhenCompleted(std::function<void()> action);
    // Forgets the check and the actions still waiting.
    static void Reset();
};

} // namespace orvani
