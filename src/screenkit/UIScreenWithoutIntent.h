#pragma once

#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "services/analytics/Event.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class Animator;
}

namespace lumvale {

class INavigation;

// The base of every screen and popup: a component on an object made from a screen template. The
// navigation stack drives its hooks; its owner learns how it was closed from CloseTask.
// Screen animations: trigger "Open" on a push and "Close" on a pop; the open animation ends in the
// state "Idle" (or "Close"), the close animation in "Off"; the state is polled every 100 ms.
class UIScreenWithoutIntent : public engine::Component {
public:
    static constexpr std::string_view AnimControllerTriggerOpen = "Open";
    static constexpr std::string_view AnimControllerTriggerClose = "Close";
    static constexpr std::string_view AnimControllerStateIdle = "Idle";
    static constexpr std::string_view AnimControllerStateClose = "Close";
    static constexpr std::string_view AnimControllerStateOff = "Off";
    static constexpr double AnimationPollSeconds = 0.1;

    UIScreenWithoutIntent();
    ~UIScreenWithoutIntent() override;

    // Designer settings.
    bool Transparent = false;
    bool AndroidBackClosesScreen = true;

    bool IsSuspended() const { return isSuspended_; }

    // The host that instantiated the screen (a navigation host or a tab bar), and the navigation
    // the screen closes itself through.
    engine::Handle<UIScreenWithoutIntent> Parent;
    INavigation* Navigation = nullptr;

    // Runs when the screen has been taken off the stack, before its close animation.
    virtual void OnClose() { }
    virtual void OnResume() { isSuspended_ = false; }
    virtual void OnSuspend() { isSuspended_ = true; }
    virtual engine::Task<> StartOpenAnimation();
    // Without an open animation having looked the controller up, completes at once.
    virtual engine::Task<> StartCloseAnimation();
    virtual engine::Task<> SkipOpenAnimation();
    // Called by a close clip's animation event.
    virtual void CloseAnimationComplete() { }
    // Pops the stack with animation.
    virtual void Close();
    virtual void OnAndroidBackPressed();
    // The analytics event logged when the screen is pushed; none by default.
    virtual std::optional<orvani::analytics::Event> ScreenShownEvent() { return std::nullopt; }

    // Completes, once, when the screen is popped, with the screen's close result.
    engine::Task<bool> CloseTask() const { return closeTCS_.GetTask(); }
    // The navigation stack's call, once per screen.
    void CompleteCloseTask() { closeTCS_.TrySetResult(closeTaskResult); }

    // Work the screen starts and does not wait for (its open animation, its load) ends with it.
    engine::TaskScope& Tasks() { return tasks_; }

protected:
    bool closeTaskResult = false;
    engine::Handle<engine::Animator> animController;

private:
    bool StateIs(std::string_view a, std::string_view b = {}) const;

    bool isSuspended_ = false;
    engine::TaskCompletionSource<bool> closeTCS_;
    engine::TaskScope tasks_;
};

} // namespace lumvale
