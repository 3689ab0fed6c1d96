/*
 * Carries advertising-id requests to the Android device and its answers back to one stored
 * callback. RequestIDFA handles a cached answer at once; otherwise it sets up a receiver object,
 * whose events lead to that same callback, and asks the device. The tracking prompt is separate
 * state, which RequestAuthorization counts, reads and updates.
 */
#include "services/core/IDFAPlugin.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cctype>

namespace orvani {

namespace {

struct PluginState {
    engine::Handle<IDFAPluginAndroidCallback> androidCallback;
    IDFAPlugin::Callback requestIDFACallback;
    engine::Subscription success;
    engine::Subscription error;
};

PluginState& State()
{
    static PluginState state;
    return state;
}

std::optional<bool> ParseBool(std::string text)
{
    // Lower-casing accepts "True" as well as "true". The unsigned char parameter matters because
    // tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

// The plugin's answer is "<id>;<limited ad tracking>".
void HandleResult(const std::string& text)
{
    // Works on a copy, so a callback that starts a new request does not replace the function while
    // it is running.
    auto callback = State().requestIDFACallback;
    if (!callback)
        return;
    const auto separator = text.find(';');
    // "abc;False" reaches the callback as ("abc", true) and "abc;True" as the zero id with false.
    // A missing separator or any other tail leaves this empty and counts as malformed.
    const auto limited = separator == std::string::npos ? std::nullopt : ParseBool(text.substr(separator + 1));
    if (!limited) {
        engine::Log::Error("[OVSSDK] The advertising-id plugin sent a malformed answer; using the zero id");
        callback(IDFAPlugin::ZeroIDFA, false);
        return;
    }
    if (*limited)
        callback(IDFAPlugin::ZeroIDFA, false);
    else
        callback(text.substr(0, separator), true);
}

} // namespace

void IDFAPluginAndroidCallback::Awake()
{
    // The receiver is registered under the object's name, so the object must have its name before
    // this component is added.
    registration_ = engine::AndroidDevice::Instance().RegisterReceiver(
        GetGameObject().Name(), [this](std::string_view method, std::string_view text) {
            if (method == "OnSuccess")
                OnSuccess(std::string(text));
            else if (method == "OnError")
                OnError(std::string(text));
        });
}

bool IDFAPlugin::RequestIDFA(Callback callback)
{
    auto& state = State();
    // Must be stored before the cached check, since HandleResult takes it from the state. A newer
    // request replaces a callback that is still waiting.
    state.requestIDFACallback = std::move(callback);
    auto& device = engine::AndroidDevice::Instance();
    if (const auto cached = device.GetCachedIDFA()) {
        HandleResult(*cached);
        return true;
    }
    // The receiver and its subscriptions are reused while the handle holds; subscribing on every
    // request would deliver each answer several times.
    if (!state.androidCallback) {
        auto& object = engine::GameObject::Create("IDFAPluginAndroidCallback");
        engine::DontDestroyOnLoad(object);
        auto& receiver = object.AddComponent<IDFAPluginAndroidCallback>();
        state.androidCallback = &receiver;
        state.success = receiver.Success.Subscribe([](const std::string& text) { HandleResult(text); });
        state.error = receiver.Error.Subscribe([] {
            if (auto callback = State().requestIDFACallback)
                callback(ZeroIDFA, false);
        });
    }
    device.GetIDFA();
    return true;
}

IDFAPlugin::TrackingPrompt& IDFAPlugin::Prompt()
{
    static TrackingPrompt prompt;
    return prompt;
}

void IDFAPlugin::RequestAuthorization(std::function<void(Status)> callback)
{
    auto& prompt = Prompt();
    ++prompt.requests;
    // With no answer scripted, the request is counted but the callback does not run and the status
    // stays as it was.
    if (!prompt.answer)
        return;
    // Fixed now, so a change to the prompt during the delay does not alter this answer.
    const Status answer = *prompt.answer;
    auto deliver = [answer, callback = std::move(callback)] {
        Prompt().status = answer;
        if (callback)
            callback(answer);
    };
    if (prompt.answerDelaySeconds <= 0) {
        deliver();
        return;
    }
    engine::FrameLoop::Current().After(prompt.answerDelaySeconds, std::move(deliver), engine::TimeKind::Real);
}

void IDFAPlugin::Reset()
{
    State() = PluginState {};
    Prompt() = TrackingPrompt {};
}

} // namespace orvani
