#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Handle.h"
#include "services/analytics/AppsFlyerConversionDataHelper.h"
#include "services/analytics/Decimal.h"
#include "services/core/SDKModules.h"

#include <map>
#include <string>

namespace orvani {

// Connects the app to the install-attribution SDK: starts it, keeps the latest media source and
// campaign for the game-server init request (asking for a new init call when they change),
// forwards allow-listed events and reports advert revenue during the first hours after install.
class AppsFlyerManager : public IAppsFlyerManager {
public:
    static constexpr const char* MediaSourcePrefsKey = "OVS_AppsFlyer_MediaSource";
    static constexpr const char* CampaignPrefsKey = "OVS_AppsFlyer_Campaign";
    static constexpr const char* RevenueReminderPrefsKey = "OVS_AppsFlyer_RevenueReminder";

    using DataMap = AppsFlyerConversionDataHelper::DataMap;

    // The facade's manager, when it is this class.
    static AppsFlyerManager* Instance();

    void Init() override;
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override;
    // Revenue in US dollars; sent cut to five decimals, the rest carried to the next report.
    void SendAdRevenue(const Decimal& revenue);

    std::string MediaSource() const override;
    std::string Campaign() const override;

    engine::Event<const std::map<std::string, nlohmann::json>&> OnConversionDataReceived;
    engine::Event<const std::map<std::string, nlohmann::json>&> OnAppOpenAttribution;

    AppsFlyerConversionDataHelper* ConversionDataHelper() const { return conversionDataHelper_.Get(); }

private:
    void ConversionDataSuccess(const DataMap& data);
    void AppOpenAttribution(const DataMap& data);

    engine::Handle<AppsFlyerConversionDataHelper> conversionDataHelper_;
};

} // namespace orvani
