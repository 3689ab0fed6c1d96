#pragma once

#include "services/downloads/FileDownloader.h"
#include "shell/FileDownloaderFetcher.h"
#include "shell/IConfigFileFetcher.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace lumvale {

// A world given in place of the built-in one, for tests and benchmarks: configuration files by
// the URL the remote "world" names them with ("resources://World/Items", ...). A URL it does not
// name is fetched as the game fetches it. Empty, it is the built-in world.
struct GameWorld {
    std::map<std::string, nlohmann::json> files;
};

// The scene's configuration files: the given world's first, then the process's file downloader.
class GameWorldFetcher final : public IConfigFileFetcher {
public:
    // Writes the given files below the data folder, where the loaders read them.
    GameWorldFetcher(orvani::FileDownloader& downloader, const GameWorld& world);

    engine::Task<std::optional<std::filesystem::path>> DownloadFile(std::string url) override;

private:
    FileDownloaderFetcher downloads_;
    std::map<std::string, std::filesystem::path> given_;
};

} // namespace lumvale
