/*
 * Runs one dependency check and holds back actions until its answer arrives. The shared state is
 * replaced as a whole on reset, which separates an old check from a new one.
 */
#include "services/core/CloudSdkReadiness.h"

#include "platform/core/Log.h"

#include <memory>
#include <vector>

namespace orvani {

namespace {

struct State {
    bool started = false;
    std::optional<engine::CloudAnalyticsSdk::DependencyStatus> status;
    std::vector<std::function<void()>> waiting;
};

std::shared_ptr<State>& Current()
{
    static auto state = std::make_shared<State>();
    return state;
}

} // namespace

void CloudSdkReadiness::Start()
{
    auto state = Current();
    if (state->started)
        return;
    state->started = true;
    // A weak reference lets Reset drop the state: a late answer to the old check then finds
    // nothing to lock and leaves the new state alone.
    std::weak_ptr<State> weak = state;
    engine::CloudAnalyticsSdk::Instance().CheckAndFixDependencies([weak](auto status) {
        auto state = weak.lock();
        if (!state)
            return;
        state->status = status;
        // The status is set and the list moved out before the loop, so an action that calls
        // WhenCompleted runs its new action at once instead of growing the list being walked.
        auto waiting = std::move(state->waiting);
        for (auto& action : waiting) {
            // One failing report must not keep the others from running.
            try {
                action();
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("[OVSSDK] Crash reporting failed: ") + e.what());
            }
        }
    });
}

bool CloudSdkReadiness::Completed()
{
    return Current()->status.has_value();
}

std::optional<engine::CloudAnalyticsSdk::DependencyStatus> CloudSdkReadiness::Status()
{
    return Current()->status;
}

void CloudSdkReadiness::WhenCompleted(std::function<void()> action)
{
    if (Completed()) {
        action();
        return;
    }
    // Queued before Start, so the action is in the list even if the answer comes during that call.
    Current()->waiting.push_back(std::move(action));
    Start();
}

void CloudSdkReadiness::Reset()
{
    Current() = std::make_shared<State>();
}

} // namespace orvani
