#pragma once

#include "platform/vendors/AdsMediationSdk.h"
#include "services/ads/AdManager.h"
#include "services/analytics/AnalyticsFixture.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace adstest {

// A fresh process with analytics running and a new mediation SDK; the ads manager is started on
// request, so a test can set remote values first.
class AdsTest : public analyticstest::AnalyticsFixture {
protected:
    AdsTest()
    {
        Sdk().Reset();
        StartAnalytics();
    }
    ~AdsTest() override { Sdk().Reset(); }

    static engine::AdsMediationSdk& Sdk() { return engine::AdsMediationSdk::Instance(); }

    // The server's values so far, with these added or replaced.
    void SetRemote(const orvani::RemoteConfig::ValueMap& values)
    {
        for (const auto& [key, value] : values)
            remote_[key] = value;
        orvani::SDK::RemoteConfig().NewValuesFetched(remote_);
    }

    template <class Manager = orvani::AdManager> Manager& StartAds()
    {
        auto manager = std::make_shared<Manager>();
        orvani::SDK::AdsSlot().Set(manager);
        manager->Init();
        EXPECT_TRUE(RunUntil([&] { return manager->Initialized(); }, 5.0));
        return *manager;
    }

    static int Count(const std::string& name)
    {
        const auto names = Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

private:
    orvani::RemoteConfig::ValueMap remote_;
};

} // namespace adstest
