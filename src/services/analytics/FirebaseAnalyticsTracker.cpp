/*
 * Passes event names, user properties and advert revenue on to the cloud analytics SDK. Init
 * switches collection on when the dependency check completes with success, and the sending methods
 * test for that state first. What arrives earlier is dropped here, not queued.
 */
#include "services/analytics/FirebaseAnalyticsTracker.h"

#include "platform/vendors/CloudAnalyticsSdk.h"
#include "services/core/CloudSdkReadiness.h"

namespace orvani {

bool FirebaseAnalyticsTracker::IsFirebaseAvailable()
{
    // The status is tested first, so the SDK instance is not asked about collection before the
    // check has succeeded.
    return CloudSdkReadiness::Status() == engine::CloudAnalyticsSdk::DependencyStatus::Available
        && engine::CloudAnalyticsSdk::Instance().AnalyticsCollectionEnabled();
}

void FirebaseAnalyticsTracker::Init()
{
    CloudSdkReadiness::WhenCompleted([] {
        if (CloudSdkReadiness::Status() == engine::CloudAnalyticsSdk::DependencyStatus::Available)
            engine::CloudAnalyticsSdk::Instance().SetAnalyticsCollectionEnabled(true);
    });
}

std::optional<std::string> FirebaseAnalyticsTracker::AdaptEventName(const std::optional<std::string>& name)
{
    if (!name)
        return name;
    // Each replacement swaps one character for one, so the cut length still holds afterwards:
    // "Ad-Show [1]" becomes "Ad_Show__1_". A missing name stays missing.
    std::string adapted = name->substr(0, EventNameMaxLength);
    for (auto& c : adapted) {
        if (c == ' ' || c == '-' || c == '[' || c == ']')
            c = '_';
    }
    return adapted;
}

// Only the name is forwarded; the payload and the timestamp are ignored.
void FirebaseAnalyticsTracker::LogEventImplementation(analytics::Event e, std::optional<engine::DateTime>)
{
    if (IsFirebaseAvailable() && e.Name)
        engine::CloudAnalyticsSdk::Instance().LogEvent(*e.Name);
}

void FirebaseAnalyticsTracker::SetUserProperty(const std::string& key, const std::string& value)
{
    if (IsFirebaseAvailable())
        engine::CloudAnalyticsSdk::Instance().SetUserProperty(key, value);
}

void FirebaseAnalyticsTracker::SendRevenue(
    const AdRevenueInfo& info, const std::string& providerName, const std::string& adFormat)
{
    if (!IsFirebaseAvailable())
        return;
    // Goes straight to the SDK, without AdaptEventName, so the name is already written in its
    // adapted form.
    engine::CloudAnalyticsSdk::Instance().LogEvent("client_ad_revenue",
        { { "ad_platform", providerName }, { "ad_source", info.NetworkName }, { "ad_unit_name", info.AdUnit },
            { "ad_format", adFormat }, { "value", info.Revenue }, { "currency", std::string("USD") } });
}

} // namespace orvani
