/*
 * Imitates a push SDK in memory: permission answers, ids and tags go to callbacks, and injected
 * notifications go to the handlers given to Start. Permission answers run inside the call, while
 * ids and tags arrive later through the current FrameLoop.
 */
#include "platform/vendors/PushSdk.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

namespace engine {

PushSdk& PushSdk::Instance()
{
    static PushSdk sdk;
    return sdk;
}

void PushSdk::Reset()
{
    *this = PushSdk {};
}

void PushSdk::AddPermissionObserver(std::function<void(int status)> observer)
{
    observers_.push_back(std::move(observer));
}

void PushSdk::RequestPermission(std::function<void(int status)> onAnswered)
{
    ++permissionRequests_;
    pendingRequests_.push_back(std::move(onAnswered));
    if (!holdPermissionRequests)
        AnswerPermissionRequests(permissionAnswer);
}

void PushSdk::AnswerPermissionRequests(int status)
{
    const bool changed = permissionStatus != status;
    permissionStatus = status;
    if (changed) {
        // Iterates over a copy, so an observer may register another one; the newcomer hears the
        // next change.
        const auto observers = observers_;
        for (const auto& observer : observers)
            observer(status);
    }
    // The queue is emptied before the callbacks run, so a request made inside one is not answered
    // twice.
    auto pending = std::move(pendingRequests_);
    pendingRequests_.clear();
    for (auto& answer : pending)
        if (answer)
            answer(status);
}

void PushSdk::Start()
{
    Start(StartOptions {});
}

void PushSdk::Start(StartOptions options)
{
    if (startCount_ > 0)
        Log::Warning("Push SDK started more than once");
    ++startCount_;
    options_ = std::move(options);
}

void PushSdk::IdsAvailable(std::function<void(const std::string& userId, const std::string& pushToken)> onIds)
{
    if (idsWithheld)
        return;
    // The ids are read when the delay ends, so a change made meanwhile is what gets reported.
    FrameLoop::Current().After(idsDelaySeconds, [this, onIds = std::move(onIds)] { onIds(userId, pushToken); });
}

void PushSdk::GetTags(std::function<void(const std::map<std::string, std::string>&)> onTags)
{
    FrameLoop::Current().NextFrame([this, onTags = std::move(onTags)] { onTags(serviceTags); });
}

void PushSdk::OpenNotification(const OpenedResult& result)
{
    if (options_.opened)
        options_.opened(result);
}

void PushSdk::ReceiveNotification(const Notification& notification)
{
    // Before Start no handler is set and the notification is dropped.
    if (options_.received)
        options_.received(notification);
}

} // namespace engine
