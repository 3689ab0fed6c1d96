#pragma once

#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/device/Resources.h"
#include "platform/net/IWebTransport.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace orvani {

// Fetches files by URL into a cache folder named after the SHA-256 of the URL, so each URL is
// downloaded once per install and then served from disk. At most MaxConcurrentDownloads requests
// run at once; requests for one URL share one download. "resources://<name>" serves a built-in
// text resource. A download reaches its cache name only once complete (and unpacked, for ".gz"),
// so a broken transfer never leaves a file that a later request would take as cached.
class FileDownloader {
public:
    using ProgressCallback = std::function<void(float)>;

    struct FileDownloadTask {
        ProgressCallback progressCallback;
        engine::TaskCompletionSource<std::optional<std::string>> taskCompletionSource;
    };

    static constexpr int MaxConcurrentDownloads = 3;

    explicit FileDownloader(std::shared_ptr<engine::IWebTransport> transport, engine::Resources resources = {});

    // The process's downloader, made on first access over libcurl on the current frame loop unless
    // one was installed with SetInstance.
    static FileDownloader& Instance();
    // Null drops the instance; the next Instance() makes a new one.
    static void SetInstance(std::shared_ptr<FileDownloader> downloader);

    // The persistent data folder's "FileDownloader".
    static std::filesystem::path DownloadPath();

    // The local path of the URL's file; none when the fetch failed. A URL beginning with "/" is a
    // local path and is returned unchanged.
    engine::Task<std::optional<std::string>> DownloadFile(std::string url, ProgressCallback progressCallback = {});
    // One texture per URL for the life of the process (until RemoveFromCache); none on failure.
    engine::Task<std::shared_ptr<engine::Texture>> DownloadTexture(
        std::string url, ProgressCallback progressCallback = {});
    // A sprite over the whole cached texture, pivot at its bottom-left corner.
    engine::Task<std::shared_ptr<engine::Sprite>> DownloadSprite(
        std::string url, ProgressCallback progressCallback = {});

    bool FileAlreadyDownloaded(const std::string& url);
    // Drops the URL's texture; false when there was none (or the URL is blank).
    bool RemoveFromCache(const std::string& url);

    // The cache file of the URL. For "resources://" the resource is written there first (a missing
    // resource throws). A file under the name earlier builds used is moved to the hashed name.
    std::string LocalFilenameForUrl(const std::string& url);

    std::size_t ActiveDownloadCount() const { return activeDownloads.size(); }

private:
    static ProgressCallback WhileListening(const std::shared_ptr<ProgressCallback>& listener);
    engine::Task<std::optional<std::string>> PushFileOntoQueue(std::string url, ProgressCallback progressCallback);
    engine::Task<> RunDownload(std::string url, std::shared_ptr<FileDownloadTask> task);
    engine::Task<> LoadTexture(std::string url, ProgressCallback progressCallback,
        engine::TaskCompletionSource<std::shared_ptr<engine::Texture>> source);

    std::shared_ptr<engine::IWebTransport> transport_;
    engine::Resources resources_;
    std::map<std::string, std::shared_ptr<FileDownloadTask>> downloadingFiles;
    std::set<std::shared_ptr<FileDownloadTask>> activeDownloads;
    std::map<std::string, engine::TaskCompletionSource<std::shared_ptr<engine::Texture>>> downloadingTextures;
    // The downloads and texture loads, whoever asked for them; last, so they end first.
    engine::TaskScope routines_;
};

} // namespace orvani
