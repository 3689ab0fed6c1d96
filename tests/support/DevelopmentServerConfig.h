#pragma once

#include "services/core/GameServerConfig.h"

#include <string>

namespace testsupport {

// The test app's game-server settings, pointed at one development server.
inline orvani::GameServerConfig DevelopmentServerConfig(std::string url, std::string key)
{
    orvani::GameServerConfig config;
    config.appId = "lumvale-test";
    config.environment = orvani::GameServerConfig::ServerEnvironment::Development;
    config.developmentEnvironment = { std::move(url), std::move(key) };
    return config;
}

} // namespace testsupport
