/*
 * Serves configuration files given at construction from copies on disk and passes other URLs on to
 * the file downloader.
 */
#include "game/GameWorld.h"

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"

namespace lumvale {

GameWorldFetcher::GameWorldFetcher(orvani::FileDownloader& downloader, const GameWorld& world)
    : downloads_(downloader)
{
    const auto folder = engine::Paths::DataDir() / "given_world";
    for (const auto& [url, content] : world.files) {
        // Files are numbered by the successful writes so far: 0.json, 1.json and so on. A failed
        // write adds no entry, so the next file takes the same number and that URL is downloaded
        // instead.
        const auto path = folder / (std::to_string(given_.size()) + ".json");
        if (!engine::AtomicFile::Write(path, content.dump())) {
            engine::Log::Error("The given world's file for \"" + url + "\" could not be written");
            continue;
        }
        given_.emplace(url, path);
    }
}

engine::Task<std::optional<std::filesystem::path>> GameWorldFetcher::DownloadFile(std::string url)
{
    if (const auto it = given_.find(url); it != given_.end())
        co_return it->second;
    co_return co_await downloads_.DownloadFile(std::move(url));
}

} // namespace lumvale
