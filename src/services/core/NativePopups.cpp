#include "services/core/NativePopups.h"

#include "platform/vendors/AndroidDevice.h"

namespace orvani {

namespace {

engine::Task<bool> Show(engine::AndroidDevice::Dialog dialog, bool twoButtons, std::function<void(bool)> callback)
{
    engine::TaskCompletionSource<bool> answered;
    engine::AndroidDevice::Instance().ShowDialog(
        std::move(dialog), [answered, twoButtons, callback](const std::string& result) mutable {
            // Only the plugin's first result counts as yes.
            const bool yes = !twoButtons || result == "yes";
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
    return Show({ std::move(title), std::move(message), { std::move(yesButtonText) }, {} }, false, std::move(callback));
}

engine::Task<bool> NativePopups::ShowPopup(std::string title, std::string message, std::string yesButtonText,
    std::string noButtonText, std::function<void(bool)> callback)
{
    return Show({ std::move(title), std::move(message), { std::move(yesButtonText), std::move(noButtonText) }, {} },
        true, std::move(callback));
}

} // namespace orvani
