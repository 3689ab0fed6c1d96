/*
 * Keeps downloaded bundles on disk, one folder per name and one subfolder per version hash. A
 * download goes into a temporary file, is checked against its CRC-32 and is then renamed to its
 * final path, so a file at that path is what marks a version as cached. The caller gets a request
 * object at once and polls it while a coroutine does the work and records the outcome. Methods
 * that take a bundle name and touch the disk refuse names that are not plain, because the name
 * becomes part of a path.
 */
#include "services/bundles/AssetBundleCache.h"

#include "platform/device/Paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace orvani {

AssetBundleCache::AssetBundleCache(std::shared_ptr<engine::IWebTransport> transport)
    : transport_(std::move(transport))
{ }

std::filesystem::path AssetBundleCache::Folder()
{
    return engine::Paths::CacheDir() / "AssetBundles";
}

// Removing a folder that does not exist is no error, so an empty cache also gives true.
bool AssetBundleCache::ClearAll()
{
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
    return !error;
}

// Path separators are refused, so the name stays a single folder below the cache: "ui.icons-2"
// passes, "a/b" does not.
bool AssetBundleCache::IsPlainName(const std::string& bundleName)
{
    if (bundleName.empty() || bundleName == "." || bundleName == "..")
        return false;
    return std::all_of(bundleName.begin(), bundleName.end(),
        [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

// Joins the parts without checking the name, so call IsPlainName first for names from elsewhere.
std::filesystem::path AssetBundleCache::PathOf(const std::string& bundleName, const bundles::Hash128& hash)
{
    return Folder() / bundleName / hash.ToString() / "__data";
}

// Tests only that the file is there; its content was checked when it was downloaded. A failing
// file query counts as not cached.
bool AssetBundleCache::IsCached(const std::string& bundleName, const bundles::Hash128& hash) const
{
    if (!IsPlainName(bundleName))
        return false;
    std::error_code error;
    return std::filesystem::is_regular_file(PathOf(bundleName, hash), error);
}

std::shared_ptr<BundleDownloadRequest> AssetBundleCache::Download(
    const std::string& url, const std::string& bundleName, const bundles::Hash128& hash, std::uint32_t crc)
{
    auto request = std::make_shared<BundleDownloadRequest>();
    // A refused download still returns a request, already done and with its error set, so callers
    // handle all outcomes by polling.
    if (!IsPlainName(bundleName) || !transport_) {
        request->isDone = true;
        request->error = transport_ ? "the bundle name is not a plain file name" : "no web transport";
        return request;
    }
    // Finished tasks are dropped whenever a new download begins, which keeps the list from growing
    // without end.
    std::erase_if(running_, [](const engine::Task<>& task) { return task.IsCompleted(); });
    running_.push_back(Run(transport_, request, url, PathOf(bundleName, hash), crc));
    return request;
}

// The parameters are taken by value because they must live in the coroutine's frame across the
// wait; references to the caller's arguments could dangle by then.
engine::Task<> AssetBundleCache::Run(std::shared_ptr<engine::IWebTransport> transport,
    std::shared_ptr<BundleDownloadRequest> request, std::string url, std::filesystem::path target, std::uint32_t crc)
{
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    // The temporary file sits beside the target, as "__data.download", so the rename stays within
    // one folder.
    const auto partial = std::filesystem::path(target.string() + ".download");
    auto web = engine::WebRequest::Get(url);
    web.downloadFile = partial;
    std::weak_ptr<BundleDownloadRequest> progressOf = request;
    web.onProgress = [progressOf](const engine::WebProgress& progress) {
        auto current = progressOf.lock();
        // Without a known total above zero the progress stays as it was, which also avoids
        // dividing by zero. With 250 of 1000 bytes it becomes 0.25.
        if (current && progress.totalBytes && *progress.totalBytes > 0)
            current->downloadProgress = static_cast<float>(
                static_cast<double>(progress.bytesReceived) / static_cast<double>(*progress.totalBytes));
    };
    auto response = co_await transport->Send(std::move(web));
    // A network error is tested first, and the file is examined only when neither it nor a status
    // of 400 or more was reported.
    if (response.isNetworkError) {
        request->isNetworkError = true;
        request->error = response.error.empty() ? std::string("network error") : response.error;
    } else if (response.responseCode >= 400) {
        request->isHttpError = true;
        request->error = fmt::format("HTTP/1.1 {}", response.responseCode);
    } else {
        std::ifstream in(partial, std::ios::binary);
        std::ostringstream bytes;
        if (in)
            bytes << in.rdbuf();
        const auto actual = bundles::Crc32(bytes.str());
        if (!in) {
            request->error = "the downloaded file cannot be read";
        } else if (actual != crc) {
            request->error = fmt::format("CRC mismatch: expected {}, found {}", crc, actual);
        } else {
            // Until this point a version cached earlier under the same hash is untouched.
            std::filesystem::rename(partial, target, error);
            if (error)
                request->error = "the downloaded file cannot be moved into the cache: " + error.message();
        }
    }
    // After a successful rename nothing is left to remove, and that is no error. The rename's own
    // failure is already in the request, so reusing the error variable loses nothing.
    std::filesystem::remove(partial, error);
    if (!request->error.empty()) {
        // Leave no empty version or name folder behind a failed download.
        for (auto folder = target.parent_path(); folder != AssetBundleCache::Folder(); folder = folder.parent_path()) {
            // The walk goes from the hash folder up to the name folder and ends before the cache
            // folder itself. It stops at the first folder that still holds something, so other
            // versions of the bundle survive.
            if (!std::filesystem::is_empty(folder, error) || error)
                break;
            std::filesystem::remove(folder, error);
        }
    }
    // Set last, so that whoever sees isDone also finds the final error and flags.
    request->isDone = true;
}

void AssetBundleCache::ClearOtherCachedVersions(const std::string& bundleName, const bundles::Hash128& hash)
{
    if (!IsPlainName(bundleName))
        return;
    std::error_code error;
    const auto keep = hash.ToString();
    // If the name has no folder, the iterator starts at its end and the loop does not run.
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / bundleName, error)) {
        if (entry.path().filename() != keep)
            std::filesystem::remove_all(entry.path(), error);
    }
}

bool AssetBundleCache::ClearAllCachedVersions(const std::string& bundleName)
{
    if (!IsPlainName(bundleName))
        return false;
    std::error_code error;
    std::filesystem::remove_all(Folder() / bundleName, error);
    // Checks the folder as well as the error code. A name that was never cached gives true, a name
    // that is not plain gives false.
    return !error && !std::filesystem::exists(Folder() / bundleName, error);
}

} // namespace orvani
