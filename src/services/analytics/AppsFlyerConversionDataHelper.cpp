/*
 * Parses the attribution SDK's text callbacks into maps and passes each map to the matching
 * handler if one is set; the two failure callbacks do nothing.
 */
#include "services/analytics/AppsFlyerConversionDataHelper.h"

namespace orvani {

void AppsFlyerConversionDataHelper::onConversionDataSuccess(const std::string& conversionData)
{
    const auto data = engine::AttributionSdk::ConversionStringToMap(conversionData);
    if (ConversionDataSuccess)
        ConversionDataSuccess(data);
}

void AppsFlyerConversionDataHelper::onConversionDataFail(const std::string&)
{ }

void AppsFlyerConversionDataHelper::onAppOpenAttribution(const std::string& attributionData)
{
    const auto data = engine::AttributionSdk::ConversionStringToMap(attributionData);
    if (AppOpenAttribution)
        AppOpenAttribution(data);
}

void AppsFlyerConversionDataHelper::onAppOpenAttributionFailure(const std::string&)
{ }

void AppsFlyerConversionDataHelper::OnDestroy()
{
    // The SDK holds this component as its receiver, so it has to let go before the component is
    // gone.
    engine::AttributionSdk::Instance().DetachReceiver(this);
}

} // namespace orvani
