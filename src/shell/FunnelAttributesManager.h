#pragma once

#include "shell/IFunnelAttributes.h"
#include "shell/MergeEvent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace lumvale {

// Persistent counters (local key "FunnelAttributes") that keep each step of the first-time-user
// funnel from being logged more than once, or more than a set number of times.
class FunnelAttributesManager final : public IFunnelAttributes {
public:
    static constexpr const char* StorageKey = "FunnelAttributes";

    // Loads the counters; none when the key is missing or unreadable.
    FunnelAttributesManager();

    // An unknown name reads as 0 and is added in memory only.
    std::int32_t GetAttribute(const std::string& name) override;
    // Stores the counter and saves every counter.
    void SetAttribute(const std::string& name, std::int32_t value) override;

    // Logs "User_Funnel" with the step as its value when the counter is 0, then sets it to 1.
    // False when the step was logged before or no analytics service is installed.
    bool LogStepOnce(const std::string& counter, const std::string& step, const std::optional<std::string>& screenName,
        std::int64_t funnelTime, const std::optional<MergeEvent::Payload>& extraPayload = std::nullopt);
    // Logs "User_Funnel" with prefix + (n + 1) while the counter n is below the limit, then
    // stores n + 1. The counter is named after the prefix.
    bool LogStepUpTo(const std::string& prefix, std::int32_t limit, const std::optional<std::string>& screenName,
        std::int64_t funnelTime, const std::optional<MergeEvent::Payload>& extraPayload = std::nullopt);

    const std::map<std::string, std::int32_t>& Attributes() const { return attributes_; }

private:
    static bool Log(const std::string& step, const std::optional<std::string>& screenName, std::int64_t funnelTime,
        const std::optional<MergeEvent::Payload>& extraPayload);

    std::map<std::string, std::int32_t> attributes_;
};

} // namespace lumvale
