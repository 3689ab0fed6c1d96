/*
 * Answers the calls an app makes to Android from plain fields that set the replies, and keeps
 * counts and lists of what was asked. Plugin replies travel through Deliver, which picks the
 * method name, then Later, which waits on the frame loop, and then SendMessage, which finds the
 * receiver by object name. Receivers stay registered as long as their ReceiverRegistration lives.
 * Failures of direct calls are thrown as AndroidJavaException, while the id plugins report theirs
 * as messages.
 */
#include "platform/vendors/AndroidDevice.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

PluginReply PluginReply::Answer(std::string text, double delaySeconds)
{
    return { Kind::Answer, std::move(text), delaySeconds };
}

PluginReply PluginReply::Error(std::string text, double delaySeconds)
{
    return { Kind::Error, std::move(text), delaySeconds };
}

// No message or result ever follows, so the caller is left waiting.
PluginReply PluginReply::Silent()
{
    return { Kind::Silent, {}, 0 };
}

AndroidDevice& AndroidDevice::Instance()
{
    static AndroidDevice device;
    return device;
}

AndroidDevice::AndroidDevice()
{
    // The defaults are kept in Reset alone, so a new device and a reset one start alike.
    Reset();
}

void AndroidDevice::Reset()
{
    // Registrations still held elsewhere stay harmless: Unregister finds no entry for them. The id
    // counter is not restarted, so an old registration cannot remove a newer receiver of the same
    // name.
    receivers_.clear();
    // Replacing the token destroys the old one, which expires the weak copies held by Later and so
    // cancels replies still waiting.
    generation_ = std::make_shared<int>(0);
    // A phone with ad tracking allowed answers the id request after a short moment.
    cachedIdfa.reset();
    idfaReply = PluginReply::Answer("6f1c0b2e-8d4a-4c3b-9e71-2a5d0f8b3c64;false", 0.2);
    idfaRequests = 0;
    cachedSetAppId.reset();
    setAppIdReply = PluginReply::Answer("b7e3a1d0-5c2f-4e89-a6b4-0d9c8f7e2a13", 0.2);
    setAppIdRequests = 0;
    defaultLocale = "en-US";
    reviewRequests = 0;
    dialogReply = PluginReply::Answer("yes", 0.5);
    shownDialogs.clear();
    hasPlayerView = true;
    hapticPulses.clear();
    processCreatedBeforeEngine = 0.4;
    startupTimeFails = false;
    installedPackages.clear();
    // Taken from the app info at the time of the reset; a later change there is not picked up.
    packageName = AppInfo::Current().BundleId();
    versionCode = 1;
    activityFails = false;
    startedActivities.clear();
    screenWidth = 1080;
    screenHeight = 2400;
    screenDpi = 420;
    deviceModel = "Pixel 7";
    deviceUniqueIdentifier = "3f2a9c1e5b7d4e60a8c2f1d3b5e7a901";
}

AndroidDevice::ReceiverRegistration::ReceiverRegistration(AndroidDevice* device, std::string name, std::uint64_t id)
    : device_(device)
    , name_(std::move(name))
    , id_(id)
{ }

AndroidDevice::ReceiverRegistration::ReceiverRegistration(ReceiverRegistration&& other) noexcept
    : device_(std::exchange(other.device_, nullptr))
    , name_(std::move(other.name_))
    , id_(other.id_)
{ }

AndroidDevice::ReceiverRegistration& AndroidDevice::ReceiverRegistration::operator=(
    ReceiverRegistration&& other) noexcept
{
    // Without this check a self-move would unregister the receiver it is meant to keep.
    if (this != &other) {
        // Gives up the receiver held so far before taking over the other one.
        Reset();
        device_ = std::exchange(other.device_, nullptr);
        name_ = std::move(other.name_);
        id_ = other.id_;
    }
    return *this;
}

AndroidDevice::ReceiverRegistration::~ReceiverRegistration()
{
    Reset();
}

void AndroidDevice::ReceiverRegistration::Reset()
{
    // A null device marks a registration that was moved from or already reset, so calling this
    // twice does no harm.
    if (device_)
        device_->Unregister(name_, id_);
    device_ = nullptr;
}

// Several receivers may share a name and are kept in order of registration. The returned object
// has to be kept, since dropping it unregisters the receiver at once.
AndroidDevice::ReceiverRegistration AndroidDevice::RegisterReceiver(std::string objectName, Receiver receiver)
{
    const auto id = nextReceiverId_++;
    receivers_[objectName].push_back({ id, std::move(receiver) });
    return ReceiverRegistration(this, std::move(objectName), id);
}

void AndroidDevice::Unregister(const std::string& name, std::uint64_t id)
{
    auto it = receivers_.find(name);
    if (it == receivers_.end())
        return;
    std::erase_if(it->second, [&](const Entry& e) { return e.id == id; });
    // Names without receivers are removed, so a lookup that succeeds normally has at least one
    // entry.
    if (it->second.empty())
        receivers_.erase(it);
}

int AndroidDevice::ReceiverCount(std::string_view objectName) const
{
    auto it = receivers_.find(objectName);
    return it == receivers_.end() ? 0 : static_cast<int>(it->second.size());
}

bool AndroidDevice::SendMessage(std::string_view objectName, std::string_view method, std::string_view text)
{
    auto it = receivers_.find(objectName);
    if (it == receivers_.end() || it->second.empty()) {
        Log::Warning(std::string("SendMessage: object ") + std::string(objectName) + " not found");
        return false;
    }
    // The engine delivers to the first object found by that name.
    auto receiver = it->second.front().receiver;
    // Called through a copy, because the receiver may unregister itself while it runs and so
    // destroy the stored entry.
    receiver(method, text);
    return true;
}

// Runs the action after that much real time, unless Reset has been called since. The action needs
// a current FrameLoop to be scheduled on.
void AndroidDevice::Later(double seconds, std::function<void()> action)
{
    std::weak_ptr<int> generation = generation_;
    FrameLoop::Current().After(
        seconds,
        [generation, action = std::move(action)] {
            if (!generation.expired())
                action();
        },
        TimeKind::Real);
}

void AndroidDevice::Deliver(const PluginReply& reply, std::string objectName, std::string successMethod)
{
    if (reply.kind == PluginReply::Kind::Silent)
        return;
    // Errors go to the same object as answers, but to its OnError method whatever the success
    // method is called.
    std::string method = reply.kind == PluginReply::Kind::Answer ? std::move(successMethod) : "OnError";
    // The text is copied now, so changing the reply field later does not alter a message on its
    // way. The receiver is looked up only at delivery, so one registered during the delay still
    // gets it.
    Later(reply.delaySeconds, [this, objectName = std::move(objectName), method, text = reply.text] {
        SendMessage(objectName, method, text);
    });
}

void AndroidDevice::GetIDFA()
{
    // Counted before the reply is chosen, so silent and failing requests count too.
    ++idfaRequests;
    Deliver(idfaReply, "IDFAPluginAndroidCallback", "OnSuccess");
}

void AndroidDevice::GetSetAppId()
{
    ++setAppIdRequests;
    // The plugin reports a failure as an empty id.
    auto reply = setAppIdReply;
    // The copy is changed rather than the field, so an error reaches OnCompleted with an empty
    // text after the same delay, and never OnError.
    if (reply.kind == PluginReply::Kind::Error)
        reply = PluginReply::Answer("", reply.delaySeconds);
    Deliver(reply, "SetAppIdPluginAndroidCallback", "OnCompleted");
}

std::string AndroidDevice::GetDefaultLocale() const
{
    if (!defaultLocale)
        throw AndroidJavaException("java.lang.NullPointerException: default locale unavailable");
    return *defaultLocale;
}

void AndroidDevice::RequestReview()
{
    ++reviewRequests;
}

void AndroidDevice::ShowDialog(Dialog dialog, std::function<void(std::string result)> onResult)
{
    // Thrown before the dialog is recorded, so shownDialogs holds only dialogs that did appear. A
    // silent reply is recorded but never calls onResult.
    if (dialogReply.kind == PluginReply::Kind::Error)
        throw AndroidJavaException("android.view.WindowManager$BadTokenException: " + dialogReply.text);
    shownDialogs.push_back(std::move(dialog));
    if (dialogReply.kind == PluginReply::Kind::Silent)
        return;
    Later(dialogReply.delaySeconds, [onResult = std::move(onResult), result = dialogReply.text] {
        // An empty callback is allowed; the result is then dropped.
        if (onResult)
            onResult(result);
    });
}

// Only these three names are known; any other throws, as a missing Java field would.
int AndroidDevice::GetHapticConstant(std::string_view name) const
{
    if (name == "LONG_PRESS")
        return LONG_PRESS;
    if (name == "VIRTUAL_KEY")
        return VIRTUAL_KEY;
    if (name == "KEYBOARD_TAP")
        return KEYBOARD_TAP;
    throw AndroidJavaException("java.lang.NoSuchFieldError: " + std::string(name));
}

bool AndroidDevice::PerformHapticFeedback(int constant)
{
    if (!hasPlayerView)
        throw AndroidJavaException("java.lang.NullPointerException: no player view");
    // Reached only with a player view, so the list holds just the pulses that were accepted, in
    // order.
    hapticPulses.push_back(constant);
    return true;
}

std::int64_t AndroidDevice::TimeSinceOnCreate(std::string_view) const
{
    if (startupTimeFails)
        throw AndroidJavaException("java.lang.ClassNotFoundException: com.orvani.StartupTimeApplication");
    const double seconds = processCreatedBeforeEngine + FrameLoop::Current().GetClock().RealtimeSinceStartup();
    // Whole milliseconds, rounded down: 0.4 seconds before the engine plus 1.2504 since its start
    // gives 1650.
    return static_cast<std::int64_t>(std::floor(seconds * 1000.0));
}

bool AndroidDevice::CheckInstalled(std::string_view bundleId) const
{
    return installedPackages.contains(std::string(bundleId));
}

std::string AndroidDevice::GetPackageName() const
{
    return packageName;
}

std::int64_t AndroidDevice::GetPackageVersionCode(std::string_view name, int) const
{
    // Only the app's own package can be queried; an installed package of another name throws as
    // well. The flags argument has no effect.
    if (name != packageName)
        throw AndroidJavaException("android.content.pm.PackageManager$NameNotFoundException: " + std::string(name));
    return versionCode;
}

// Joins the parts as given and leaves out the hash sign when the fragment is empty: "package" and
// "com.example.app" give "package:com.example.app".
std::string AndroidDevice::UriFromParts(std::string_view scheme, std::string_view ssp, std::string_view fragment)
{
    std::string uri = std::string(scheme) + ":" + std::string(ssp);
    if (!fragment.empty())
        uri += "#" + std::string(fragment);
    return uri;
}

void AndroidDevice::StartActivity(Intent intent)
{
    // Checked first, so startedActivities lists only the intents that were started.
    if (activityFails)
        throw AndroidJavaException("android.content.ActivityNotFoundException: " + intent.action);
    startedActivities.push_back(std::move(intent));
}

} // namespace engine
