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
    startCount_ = 0;
}

void PushSdk::Start()
{
    if (startCount_ > 0)
        Log::Warning("Push SDK started more than once");
    ++startCount_;
}

} // namespace engine
