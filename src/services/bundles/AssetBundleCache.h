#pragma once

#include "platform/core/Task.h"
#include "platform/net/IWebTransport.h"
#include "services/bundles/BundleFormat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace orvani {

// One download into the bundle cache, polled by its owner.
struct BundleDownloadRequest {
    float downloadProgress = 0.0f;
    bool isDone = false;
    bool isNetworkError = false;
    bool isHttpError = false;
    // Empty on success.
    std::string error;
};

// The device's cache of downloaded bundle versions: "<cache>/AssetBundles/<name>/<hash>/__data".
// A download lands there only complete and with the expected CRC-32.
class AssetBundleCache {
public:
    explicit AssetBundleCache(std::shared_ptr<engine::IWebTransport> transport);

    // "AssetBundles" in the cache folder.
    static std::filesystem::path Folder();
    // Letters, digits, "_", "-" and "." with no "." or ".." alone: a name whose files stay in
    // the cache folder.
    static bool IsPlainName(const std::string& bundleName);
    // Deletes every cached bundle; true when the cache folder is gone or empty.
    static bool ClearAll();
    static std::filesystem::path PathOf(const std::string& bundleName, const bundles::Hash128& hash);

    bool IsCached(const std::string& bundleName, const bundles::Hash128& hash) const;
    // Downloads url into the cache as bundleName at hash; the request reports progress and the
    // outcome once isDone.
    std::shared_ptr<BundleDownloadRequest> Download(
        const std::string& url, const std::string& bundleName, const bundles::Hash128& hash, std::uint32_t crc);
    // Deletes every cached version of the name except hash.
    void ClearOtherCachedVersions(const std::string& bundleName, const bundles::Hash128& hash);
    // Deletes every cached version of the name; true when none is left.
    bool ClearAllCachedVersions(const std::string& bundleName);

private:
    static engine::Task<> Run(std::shared_ptr<engine::IWebTransport> transport,
        std::shared_ptr<BundleDownloadRequest> request, std::string url, std::filesystem::path target,
        std::uint32_t crc);

    std::shared_ptr<engine::IWebTransport> transport_;
    std::vector<engine::Task<>> running_;
};

} // namespace orvani
