#pragma once

#include "services/downloads/FileDownloader.h"
#include "shell/IConfigFileFetcher.h"

namespace lumvale {

// The configuration files through the process's file downloader and its cache.
class FileDownloaderFetcher final : public IConfigFileFetcher {
public:
    explicit FileDownloaderFetcher(orvani::FileDownloader& downloader)
        : downloader_(downloader)
    { }

    engine::Task<std::optional<std::filesystem::path>> DownloadFile(std::string url) override;

private:
    orvani::FileDownloader& downloader_;
};

} // namespace lumvale
