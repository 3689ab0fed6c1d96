/*
 * Forwards the facade's session queries to the helper, looking it up on each call instead of
 * keeping a pointer to it.
 */
#include "services/analytics/AnalyticsSessions.h"

#include "services/analytics/AnalyticsSessionHelper.h"

namespace orvani {

void AnalyticsSessions::MigratePreferences()
{
    AnalyticsSessionHelper::MigratePreferences();
}

int AnalyticsSessions::SessionNumber() const
{
    // Without a helper the number comes from the preferences: the last one stored, or 0 if there
    // was none.
    const auto* helper = AnalyticsSessionHelper::Instance();
    return helper ? helper->CurrentSessionNumber() : AnalyticsSessionHelper::SessionNumber();
}

float AnalyticsSessions::SessionLength(bool includeBackgroundTime) const
{
    const auto* helper = AnalyticsSessionHelper::Instance();
    return helper ? helper->GetSessionLength(includeBackgroundTime) : 0.0f;
}

float AnalyticsSessions::LifetimeSessionLength(bool includeBackgroundTime) const
{
    const auto* helper = AnalyticsSessionHelper::Instance();
    return helper ? helper->GetLifetimeSessionLength(includeBackgroundTime) : 0.0f;
}

} // namespace orvani
