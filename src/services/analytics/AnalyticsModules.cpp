/*
 * Registers a factory for each of the three slots; no module is built here, as each lambda creates
 * its object only when the slot calls it.
 */
#include "services/analytics/AnalyticsModules.h"

#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsSessions.h"
#include "services/analytics/AppsFlyerManager.h"
#include "services/core/SDK.h"

namespace orvani {

void InstallAnalyticsModules()
{
    SDK::AnalyticsSlot().SetFactory([] { return std::make_shared<Analytics>(); });
    SDK::AnalyticsSessionsSlot().SetFactory([] { return std::make_shared<AnalyticsSessions>(); });
    SDK::AppsFlyerSlot().SetFactory([] { return std::make_shared<AppsFlyerManager>(); });
}

} // namespace orvani
