#include "services/liveops/LiveOpsLogger.h"

#include "platform/core/Log.h"

namespace orvani::liveops {

void BaseLiveOpsLogger::Log(std::string_view message)
{
    if (enabled_)
        LogInternal(message);
}

void BaseLiveOpsLogger::LogError(std::string_view message)
{
    if (enabled_)
        LogErrorInternal(message);
}

void EngineLiveOpsLogger::LogInternal(std::string_view message)
{
    engine::Log::Info(message);
}

void EngineLiveOpsLogger::LogErrorInternal(std::string_view message)
{
    engine::Log::Error(message);
}

} // namespace orvani::liveops
