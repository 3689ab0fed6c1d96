#pragma once

#include "services/analytics/AnalyticsTracker.h"

#include <set>
#include <string>

namespace orvani {

// Forwards the names on the remote allow-list "appsflyer_event_whitelist" to the attribution SDK.
class AppsFlyerAnalyticsTracker : public AnalyticsTracker {
public:
    // Starts the attribution manager and reads the allow-list, once per process.
    void Init() override;
    // Without "_" and blanks at both ends, inner blanks as "_", without "'".
    std::optional<std::string> AdaptEventName(const std::optional<std::string>& name) override;
    void LogEventImplementation(analytics::Event e, std::optional<engine::DateTime> customTimestamp) override;
    bool ReadsOnlyTheName() const override { return true; }

    const std::set<std::string>& EventWhitelist() const { return eventWhitelist_; }

private:
    std::set<std::string> eventWhitelist_;
};

} // namespace orvani
