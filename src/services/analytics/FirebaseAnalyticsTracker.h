#pragma once

#include "services/analytics/AnalyticsTracker.h"

#include <string>

namespace orvani {

// What the ads manager reports of a shown or loaded advert.
struct AdRevenueInfo {
    std::string NetworkName;
    std::string AdUnit;
    double Revenue = 0;
};

// Forwards event names to the cloud analytics SDK once its dependency check has succeeded.
class FirebaseAnalyticsTracker : public AnalyticsTracker {
public:
    static constexpr int EventNameMaxLength = 40;

    // True once the dependency check answered available and collection was switched on.
    static bool IsFirebaseAvailable();

    void Init() override;
    // Blanks, "-", "[" and "]" become "_"; at most 40 characters.
    std::optional<std::string> AdaptEventName(const std::optional<std::string>& name) override;
    void LogEventImplementation(analytics::Event e, std::optional<engine::DateTime> customTimestamp) override;
    bool ReadsOnlyTheName() const override { return true; }
    void SetUserProperty(const std::string& key, const std::string& value) override;

    // The advert-revenue report of the ads manager; adFormat is "interstitial", "rewardedVideo" or
    // "banner".
    static void SendRevenue(const AdRevenueInfo& info, const std::string& providerName, const std::string& adFormat);
};

} // namespace orvani
