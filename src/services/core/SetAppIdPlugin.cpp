/*
 * Answers from the device's cached id if there is one, otherwise asks the device and waits for its
 * answer or a timeout. The receiver object outlives scenes and is made once, while the completion
 * source and the id in the shared state are renewed for each request.
 */
#include "services/core/SetAppIdPlugin.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/GameObject.h"

namespace orvani {

namespace {

struct PluginState {
    engine::Handle<SetAppIdPluginCallback> androidCallback;
    engine::Subscription completed;
    engine::TaskCompletionSource<> tcs;
    std::string appId;
};

PluginState& State()
{
    static PluginState state;
    return state;
}

} // namespace

void SetAppIdPluginCallback::Awake()
{
    // The registration uses the object's name, so the object must be named before this component
    // is added.
    registration_ = engine::AndroidDevice::Instance().RegisterReceiver(
        GetGameObject().Name(), [this](std::string_view method, std::string_view text) {
            if (method == "OnCompleted")
                OnCompleted(std::string(text));
        });
}

engine::Task<std::optional<std::string>> SetAppIdPlugin::RequestSetAppId()
{
    auto& device = engine::AndroidDevice::Instance();
    if (auto cached = device.GetCachedSetAppId(); cached && !cached->empty())
        co_return cached;

    auto& state = State();
    state.tcs = engine::TaskCompletionSource<> {};
    state.appId.clear();
    if (!state.androidCallback) {
        auto& object = engine::GameObject::Create("SetAppIdPluginAndroidCallback");
        engine::DontDestroyOnLoad(object);
        auto& receiver = object.AddComponent<SetAppIdPluginCallback>();
        state.androidCallback = &receiver;
        state.completed = receiver.Completed.Subscribe([](const std::string& text) {
            State().appId = text;
            State().tcs.TrySetResult();
        });
    }

    // Copies refer to the same pending result, so the answer and the timer race to complete it and
    // the later one changes nothing.
    auto done = state.tcs;
    auto& loop = engine::FrameLoop::Current();
    const auto timer = loop.After(
        10.0, [done]() mutable { done.TrySetResult(); }, engine::TimeKind::Real);
    // Asked only after the receiver, source and timer are in place, so even an immediate answer is
    // caught.
    device.GetSetAppId();
    co_await done.GetTask();
    loop.CancelTimer(timer);

    if (State().appId.empty())
        co_return std::nullopt;
    co_return State().appId;
}

void SetAppIdPlugin::Reset()
{
    State() = PluginState {};
}

} // namespace orvani
