/*
 * Models each window as a completion source of its own that a timer completes.
 */
#include "shell/ConfigFetchWindow.h"

#include "platform/core/Awaitables.h"

namespace lumvale {

void ConfigFetchWindow::Open()
{
    if (current_)
        current_->TrySetResult();
    timers_.Cancel();
    current_ = std::make_shared<engine::TaskCompletionSource<>>();
    timers_.Run(Close(current_, timers_.Token()));
}

bool ConfigFetchWindow::IsOpen() const
{
    return current_ && !current_->IsCompleted();
}

engine::Task<> ConfigFetchWindow::WhenClosed() const
{
    if (!IsOpen())
        return engine::Task<>::CompletedTask();
    return current_->GetTask();
}

// The window is passed by value, so a timer can only complete the window it was started for, not a
// newer one in current_.
engine::Task<> ConfigFetchWindow::Close(
    std::shared_ptr<engine::TaskCompletionSource<>> window, engine::CancellationToken token)
{
    co_await engine::Delay(Seconds, token);
    window->TrySetResult();
}

} // namespace lumvale
