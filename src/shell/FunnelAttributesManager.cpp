/*
 * Limits how often funnel steps are logged by pairing each with a counter kept in local storage.
 * The LogStep methods read the counter, send the event, and only then raise and save it, so a step
 * that could not be sent can be tried again.
 */
#include "shell/FunnelAttributesManager.h"

#include "platform/core/Log.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"
#include "shell/MergeSave.h"

namespace lumvale {

FunnelAttributesManager::FunnelAttributesManager()
    : attributes_(MergeSave::LocalLoad(StorageKey, std::map<std::string, std::int32_t> {}))
{ }

std::int32_t FunnelAttributesManager::GetAttribute(const std::string& name)
{
    // Leaves an existing counter alone; a new 0 reaches storage only with a later SetAttribute,
    // which writes the whole map.
    return attributes_.try_emplace(name, 0).first->second;
}

void FunnelAttributesManager::SetAttribute(const std::string& name, std::int32_t value)
{
    attributes_[name] = value;
    MergeSave::LocalSave(StorageKey, attributes_);
}

bool FunnelAttributesManager::LogStepOnce(const std::string& counter, const std::string& step,
    const std::optional<std::string>& screenName, std::int64_t funnelTime,
    const std::optional<MergeEvent::Payload>& extraPayload)
{
    // Any value other than 0 blocks the step, not just 1.
    if (GetAttribute(counter) != 0)
        return false;
    if (!Log(step, screenName, funnelTime, extraPayload))
        return false;
    SetAttribute(counter, 1);
    return true;
}

bool FunnelAttributesManager::LogStepUpTo(const std::string& prefix, std::int32_t limit,
    const std::optional<std::string>& screenName, std::int64_t funnelTime,
    const std::optional<MergeEvent::Payload>& extraPayload)
{
    const auto count = GetAttribute(prefix);
    if (count >= limit)
        return false;
    // With limit 3 and a count of 2, this logs the prefix followed by 3 and stores 3; the next
    // call stops at the check above.
    if (!Log(prefix + MergeEvent::IntegerText(count + 1), screenName, funnelTime, extraPayload))
        return false;
    SetAttribute(prefix, count + 1);
    return true;
}

bool FunnelAttributesManager::Log(const std::string& step, const std::optional<std::string>& screenName,
    std::int64_t funnelTime, const std::optional<MergeEvent::Payload>& extraPayload)
{
    auto* analytics = orvani::Analytics::Instance();
    if (!analytics) {
        // Counting it anyway would lose the step for good.
        engine::Log::Warning("Funnel step \"" + step + "\" not logged: no analytics service");
        return false;
    }
    analytics->LogEvent(UserFunnelEvent(screenName, step, funnelTime, extraPayload).ToEvent());
    return true;
}

} // namespace lumvale
