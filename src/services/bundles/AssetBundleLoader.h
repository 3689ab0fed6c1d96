#pragma once

#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/net/IWebTransport.h"
#include "services/bundles/AssetBundle.h"
#include "services/bundles/AssetBundleCache.h"
#include "services/bundles/AssetBundleManifestManager.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace orvani {

// Downloads bundles by URL into the bundle cache, one at a time through a queue polled once per
// frame, and loads cached bundles.
class AssetBundleLoader {
public:
    struct BundleInfo {
        std::string Name;
        std::string Url;
        std::shared_ptr<orvani::AssetBundle> AssetBundle;
        engine::TaskCompletionSource<bool> LoadedToCache;
        float Progress = 0.0f;
        bool IsFailed = false;
    };

    explicit AssetBundleLoader(std::shared_ptr<engine::IWebTransport> transport);
    ~AssetBundleLoader();
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;

    // The part of the URL after its last "/".
    static std::string GetBundleNameFromUrl(const std::string& url);

    bool IsBundleCached(const std::string& url) const;
    bool IsBundleFailed(const std::string& url) const;
    float BundleProgress(const std::string& url) const;
    // Completes when a download of the URL ended (successful or not); at once when it is cached.
    engine::Task<> LoadAssetBundleToCache(const std::string& url);
    std::shared_ptr<AssetBundle> LoadCachedAssetBundle(const std::string& url);
    void SetHighPriority(const std::string& url);
    void ClearQueue();
    void DeleteBundle(const std::string& url);

    // The URLs in the queue, the running download first.
    std::vector<std::string> QueuedUrls() const;
    AssetBundleCache& Cache() { return cache_; }

private:
    void Enqueue(std::shared_ptr<BundleInfo> info);
    engine::Task<> RunQueue();
    engine::Task<> DownloadBundleContent(std::shared_ptr<BundleInfo> info);
    engine::Task<> LoadAssetBundleToCache(
        std::shared_ptr<BundleInfo> info, AssetBundleManifestManager::ManifestData manifest);
    static engine::Task<> WaitLoaded(engine::TaskCompletionSource<bool> loaded);
    void LogLoadCachedFailed(const std::string& path, std::uint32_t crc, const std::string& reason);

    AssetBundleCache cache_;
    std::map<std::string, std::shared_ptr<BundleInfo>> loadedBundles;
    std::deque<std::shared_ptr<BundleInfo>> queue;
    engine::TaskScope routines_;
};

} // namespace orvani
