#include "shell/FileDownloaderFetcher.h"

namespace lumvale {

engine::Task<std::optional<std::filesystem::path>> FileDownloaderFetcher::DownloadFile(std::string url)
{
    // A missing built-in resource throws here; the loader reports it as a failed fetch.
    auto path = co_await downloader_.DownloadFile(std::move(url));
    if (!path)
        co_return std::nullopt;
    co_return std::filesystem::path(*path);
}

} // namespace lumvale
