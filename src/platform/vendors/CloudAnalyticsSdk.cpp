#include "platform/vendors/CloudAnalyticsSdk.h"

#include "platform/core/FrameLoop.h"

namespace engine {

CloudAnalyticsSdk& CloudAnalyticsSdk::Instance()
{
    static CloudAnalyticsSdk sdk;
    return sdk;
}

void CloudAnalyticsSdk::Reset()
{
    dependencyAnswer = {};
    dependencyChecks = 0;
    customKeys_.clear();
    exceptions_.clear();
    ++generation_;
}

void CloudAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> done)
{
    ++dependencyChecks;
    if (!dependencyAnswer.answers)
        return;
    const int generation = generation_;
    const auto status = dependencyAnswer.status;
    FrameLoop::Current().After(
        dependencyAnswer.delaySeconds,
        [this, generation, status, done = std::move(done)] {
            if (generation == generation_ && done)
                done(status);
        },
        TimeKind::Real);
}

void CloudAnalyticsSdk::SetCustomKey(const std::string& key, const std::string& value)
{
    customKeys_[key] = value;
}

void CloudAnalyticsSdk::LogException(const std::string& text)
{
    exceptions_.push_back(text);
}

} // namespace engine
