#include "platform/vendors/PushSdk.h"

#include "platform/core/Log.h"

namespace engine {

PushSdk& PushSdk::Instance()
{
    static PushSdk sdk;
    return sdk;
}

void PushSdk::Reset()
{
    permissionStatus = 0;
    permissionAnswer = 2;
    holdPermissionRequests = false;
    startCount_ = 0;
    permissionRequests_ = 0;
    pendingRequests_.clear();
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
    permissionStatus = status;
    auto pending = std::move(pendingRequests_);
    pendingRequests_.clear();
    for (auto& answer : pending)
        if (answer)
            answer(status);
}

void PushSdk::Start()
{
    if (startCount_ > 0)
        Log::Warning("Push SDK started more than once");
    ++startCount_;
}

} // namespace engine
