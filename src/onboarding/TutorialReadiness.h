#pragma once

#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"

#include <functional>
#include <memory>

namespace lumvale {

class INavigation;
class ScreenHUD;
class UIScreenWithoutIntent;

// Runs a tutorial's readiness check on the next frame, once however often it is asked within a
// frame. A screen being pushed has joined the stack by then, and the overlay the queue pushes on
// a ready tutorial never lands inside another push or a board command.
class NextFrameCheck {
public:
    explicit NextFrameCheck(std::function<void()> check);
    NextFrameCheck(const NextFrameCheck&) = delete;
    NextFrameCheck& operator=(const NextFrameCheck&) = delete;

    void Ask();
    void Cancel();

private:
    static engine::Task<> Run(NextFrameCheck* self, engine::CancellationToken token);

    std::function<void()> check_;
    bool pending_ = false;
    engine::TaskScope tasks_;
};

// A step's wait: over after the seconds of real time or once the signal is set, whichever comes first.
engine::Task<> DelayOrSignal(
    double seconds, std::shared_ptr<engine::TaskCompletionSource<bool>> signal, engine::CancellationToken token);

// The top of the stack; null when it is empty. A tutorial made after the start-up takes it as the
// screen just shown.
UIScreenWithoutIntent* TopScreen(const INavigation& navigation);

// The game screen when it is the top of the stack; null otherwise.
ScreenHUD* GameScreenOnTop(const INavigation& navigation);

} // namespace lumvale
