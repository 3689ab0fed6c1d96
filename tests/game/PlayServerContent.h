#pragma once

#include "support/LoopbackGameServer.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace gametest {

// The server content scripts/play runs against: the shop's products file and catalog among it.
inline testsupport::LoopbackGameServer::Options PlayServerContent()
{
    const std::filesystem::path folder = std::filesystem::path(LUMVALE_SOURCE_DIR) / "content/play-server";
    testsupport::LoopbackGameServer::Options options;
    options.content = nlohmann::ordered_json::parse(std::ifstream(folder / "config.json"));
    options.staticDir = folder / "static";
    return options;
}

} // namespace gametest
