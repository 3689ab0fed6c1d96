#pragma once

#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "support/DevelopmentServerConfig.h"
#include "support/ProcessFixture.h"

#include <string>

namespace servertest {

// A fresh process for the session with a facade that has not started; frames of 250 ms, as the
// session's retries wait whole seconds.
class GameServerFixture : public testsupport::ProcessFixture {
protected:
    GameServerFixture()
        : ProcessFixture(0.25, 600)
    {
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
    }
    ~GameServerFixture() override { orvani::SDK::Reset(); }

    static orvani::GameServerConfig Config(std::string url, std::string key = "test-key")
    {
        return testsupport::DevelopmentServerConfig(std::move(url), std::move(key));
    }

    engine::SceneManager scenes { loop };
};

} // namespace servertest
