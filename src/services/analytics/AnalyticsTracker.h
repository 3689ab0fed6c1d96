#pragma once

#include "platform/core/DateTime.h"
#include "services/analytics/Event.h"

#include <optional>
#include <string>

namespace orvani {

class IAnalyticsTracker {
public:
    virtual ~IAnalyticsTracker() = default;
    virtual void LogEvent(analytics::Event e, std::optional<engine::DateTime> customTimestamp) = 0;
};

// The base of the analytics trackers. The service calls AdaptEventName and LogEventImplementation
// itself; LogEvent does both for a direct caller.
class AnalyticsTracker : public IAnalyticsTracker {
public:
    void LogEvent(analytics::Event e, std::optional<engine::DateTime> customTimestamp) override
    {
        e.Name = AdaptEventName(e.Name);
        LogEventImplementation(std::move(e), customTimestamp);
    }
    virtual void Init() { }
    virtual std::optional<std::string> AdaptEventName(const std::optional<std::string>& name) { return name; }
    virtual void LogEventImplementation(analytics::Event e, std::optional<engine::DateTime> customTimestamp) = 0;
    // A tracker that reads nothing of an event but its name is handed the name alone, which spares
    // copying the payload for it.
    virtual bool ReadsOnlyTheName() const { return false; }
    virtual void SetUserProperty(const std::string& /*key*/, const std::string& /*value*/) { }
};

} // namespace orvani
