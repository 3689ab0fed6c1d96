/*
 * Shows native dialogs and reports how they closed, both through an optional callback and an
 * awaitable bool. The public methods differ only in their buttons and in whether any close counts
 * as yes; Show does the shared work.
 */
#include "services/core/NativePopups.h"

#include "platform/vendors/AndroidDevice.h"

namespace orvani {

namespace {

// Only the plugin's first result ("yes") is the button; anyAnswer takes every close as yes.
engine::Task<bool> Show(engine::AndroidDevice::Dialog dialog, bool anyAnswer, std::function<void(bool)> callback)
{
    // The lambda holds a copy of this source, which completes the task awaited below when the
    // dialog answers.
    engine::TaskCompletionSource<bool> answered;
    engine::AndroidDevice::Instance().ShowDialog(
        std::move(dialog), [answered, anyAnswer, callback](const std::string& result) mutable {
            // With anyAnswer false, a dismissal or a second button gives false, as their results
            // are not "yes".
            const bool yes = anyAnswer || result == "yes";
            // The callback runs before the result is set, so its effects are in place when the
            // awaiting code resumes.
            if (callback)
                callback(yes);
            answered.TrySetResult(yes);
        });
    auto yes = co_await answered.GetTask();
    co_return yes;
}

} // namespace

engine::Task<bool> NativePopups::ShowPopup(
    std::string title, std::string message, std::string yesButtonText, std::function<void(bool)> callback)
{
    return Show({ std::move(title), std::move(message), { std::move(yesButtonText) }, {} }, true, std::move(callback));
}

engine::Task<bool> NativePopups::ShowMessage(std::string title, std::string message, std::string buttonText)
{
    return Show({ std::move(title), std::move(message), { std::move(buttonText) }, {} }, false, {});
}

engine::Task<bool> NativePopups::ShowPopup(std::string title, std::string message, std::string yesButtonText,
    std::string noButtonText, std::function<void(bool)> callback)
{
    return Show({ std::move(title), std::move(message), { std::move(yesButtonText), std::move(noButtonText) }, {} },
        false, std::move(callback));
}

} // namespace orvani
