#pragma once

#include "platform/vendors/AttributionSdk.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsModules.h"
#include "services/analytics/OrvaniAnalyticsTracker.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/core/ServicesFixture.h"
#include "services/storage/PreferencesEx.h"

#include <string>
#include <vector>

namespace analyticstest {

// A fresh process with the analytics modules installed in the facade and no game server.
class AnalyticsFixture : public servicestest::ServicesTest {
protected:
    AnalyticsFixture()
    {
        engine::AttributionSdk::Instance().Reset();
        orvani::InstallAnalyticsModules();
    }

    // What SDK::Init does for analytics: host object, stats, then the service.
    void StartAnalytics()
    {
        orvani::SDK::InitHostObject();
        orvani::SDK::Stats().Init();
        orvani::SDK::Analytics()->Init();
    }

    // The process ends (the preferences and files stay) and a new one starts the services again.
    void Restart()
    {
        orvani::PreferencesEx::Store().Save();
        orvani::SDK::Reset();
        engine::AndroidDevice::Instance().Reset();
        engine::CloudAnalyticsSdk::Instance().Reset();
        engine::AttributionSdk::Instance().Reset();
        orvani::InstallAnalyticsModules();
        StartAnalytics();
    }

    static orvani::Analytics& Service() { return *orvani::Analytics::Instance(); }
    static orvani::OrvaniAnalyticsTracker& Ovs()
    {
        return dynamic_cast<orvani::OrvaniAnalyticsTracker&>(*Service().Trackers().at(0));
    }

    // Names of the records the OVS tracker holds, warning records left out.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& stat : Ovs().Events())
            if (!stat.WarningEvent)
                names.push_back(stat.Name);
        return names;
    }
    static const orvani::Stat* Last(const std::string& name)
    {
        const orvani::Stat* found = nullptr;
        for (const auto& stat : Ovs().Events())
            if (stat.Name == name)
                found = &stat;
        return found;
    }
    static std::string PayloadText(const orvani::Stat& stat, const std::string& key)
    {
        const auto& value = stat.Payload.value().at(key);
        return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "<not text>";
    }
};

} // namespace analyticstest
