#pragma once

#include "platform/device/Paths.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace shelltest {

// A frame loop, a fresh data folder and a fresh remote configuration over the built-in defaults.
class ShellFixture : public testsupport::LoopFixture {
protected:
    ShellFixture()
    {
        orvani::SDK::SetRemoteConfig(std::make_shared<orvani::RemoteConfig>());
        orvani::SDK::RemoteConfig().Init();
    }
    ~ShellFixture() override { orvani::SDK::Reset(); }

    // Server values over the defaults, as an init response would bring them.
    static void SetRemote(const nlohmann::json& values)
    {
        orvani::RemoteConfig::ValueMap map;
        for (const auto& [key, value] : values.items())
            map[key] = value;
        orvani::SDK::RemoteConfig().NewValuesFetched(map);
    }

    testsupport::TempDir dataDir;
    engine::Paths::ScopedDataDir scopedDataDir { dataDir.Path() };
};

} // namespace shelltest
