#pragma once

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace servertest {

// A fresh process for the session: its own data folder, a manual clock with its frame loop and
// scene manager, and a facade that has not started.
class GameServerFixture : public ::testing::Test {
protected:
    GameServerFixture()
    {
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
    }
    ~GameServerFixture() override { orvani::SDK::Reset(); }

    static orvani::GameServerConfig Config(std::string url, std::string key = "test-key")
    {
        orvani::GameServerConfig config;
        config.appId = "lumvale-test";
        config.environment = orvani::GameServerConfig::ServerEnvironment::Development;
        config.developmentEnvironment = { std::move(url), std::move(key) };
        return config;
    }

    void RunSeconds(double seconds, double dt = 0.25)
    {
        for (double t = 0; t < seconds; t += dt)
            loop.RunFrames(1, dt);
    }
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 600, double dt = 0.25)
    {
        for (double t = 0; t <= maxSeconds; t += dt) {
            if (condition())
                return true;
            loop.RunFrames(1, dt);
        }
        return condition();
    }

    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    testsupport::LogCapture log;
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent currentLoop { loop };
    engine::SceneManager scenes { loop };
};

} // namespace servertest
