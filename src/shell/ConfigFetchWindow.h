#pragma once

#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"

#include <memory>

namespace lumvale {

// The time after a start or a new session within which a configuration fetch that succeeds is
// applied (and the scene reloaded). Never opened in this process counts as closed.
class ConfigFetchWindow {
public:
    static constexpr double Seconds = 5.0;

    // Opens a new window of Seconds on the frame clock; a window still open is closed first.
    void Open();
    bool IsOpen() const;
    // Completes when the window open now closes; at once when none is open.
    engine::Task<> WhenClosed() const;

private:
    static engine::Task<> Close(
        std::shared_ptr<engine::TaskCompletionSource<>> window, engine::CancellationToken token);

    std::shared_ptr<engine::TaskCompletionSource<>> current_;
    engine::TaskScope timers_;
};

} // namespace lumvale
