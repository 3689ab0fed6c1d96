/*
 * Turns bundle URLs into files in the local cache and into loaded bundles. A request gets a
 * BundleInfo in loadedBundles, keyed by URL, and the same shared object goes into queue, so
 * progress, failure and completion can be read while it waits or runs. RunQueue takes entries one
 * after another: manifest first, then the data under the manifest's hash and CRC. The entry at the
 * front of queue is the one being downloaded and stays there until it ends, and the methods that
 * edit queue rely on this. Loading from the cache is a separate step that starts no download.
 */
#include "services/bundles/AssetBundleLoader.h"

#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "services/analytics/Analytics.h"
#include "services/core/SDK.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvani {

namespace {

double Milliseconds()
{
    return engine::FrameLoop::Current().GetClock().RealtimeSinceStartup() * 1000.0;
}

} // namespace

AssetBundleLoader::AssetBundleLoader(std::shared_ptr<engine::IWebTransport> transport)
    : cache_(transport)
{
    // cache_ has already copied the pointer, so it can be moved here. The manifest manager's state
    // is static, so a new loader replaces the transport for manifest downloads everywhere.
    AssetBundleManifestManager::SetWebTransport(std::move(transport));
}

AssetBundleLoader::~AssetBundleLoader() = default;

std::string AssetBundleLoader::GetBundleNameFromUrl(const std::string& url)
{
    const auto slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// Asks only local data: a URL with no stored manifest, or with a stored hash that does not parse,
// counts as not cached and starts no request.
bool AssetBundleLoader::IsBundleCached(const std::string& url) const
{
    const auto manifest = AssetBundleManifestManager::GetManifestCached(url);
    if (!manifest)
        return false;
    const auto hash = manifest->Hash128();
    return hash && cache_.IsCached(GetBundleNameFromUrl(url), *hash);
}

bool AssetBundleLoader::IsBundleFailed(const std::string& url) const
{
    const auto found = loadedBundles.find(url);
    return found != loadedBundles.end() && found->second->IsFailed;
}

// Reads loadedBundles alone, so a URL with no entry gives 0.
float AssetBundleLoader::BundleProgress(const std::string& url) const
{
    const auto found = loadedBundles.find(url);
    return found == loadedBundles.end() ? 0.0f : found->second->Progress;
}

// Takes the completion source by value so that the coroutine holds its own copy for as long as it
// waits. The bool result carries no meaning; IsFailed tells how the download went.
engine::Task<> AssetBundleLoader::WaitLoaded(engine::TaskCompletionSource<bool> loaded)
{
    auto done = co_await loaded.GetTask();
    (void)done;
}

// A plain function that returns a task, not a coroutine, so the url reference is read only before
// it returns.
engine::Task<> AssetBundleLoader::LoadAssetBundleToCache(const std::string& url)
{
    if (IsBundleCached(url))
        return engine::Task<>::CompletedTask();
    auto found = loadedBundles.find(url);
    // Callers asking for the same URL share one BundleInfo and one completion. Enqueue ignores an
    // entry that is still queued and puts back one that ClearQueue dropped.
    if (found != loadedBundles.end() && !found->second->IsFailed) {
        Enqueue(found->second);
        return WaitLoaded(found->second->LoadedToCache);
    }
    // A failed entry is replaced rather than reused, because its LoadedToCache already has a
    // result and a new wait on it would end at once.
    auto info = std::make_shared<BundleInfo>();
    info->Name = GetBundleNameFromUrl(url);
    info->Url = url;
    loadedBundles[url] = info;
    Enqueue(info);
    return WaitLoaded(info->LoadedToCache);
}

void AssetBundleLoader::Enqueue(std::shared_ptr<BundleInfo> info)
{
    // Compares URLs, not pointers, so one URL takes one place in the queue.
    if (std::any_of(queue.begin(), queue.end(), [&](const auto& queued) { return queued->Url == info->Url; }))
        return;
    SDK::Log(fmt::format("[OVSSDK][AssetBundles] Enqueuing asset bundle \"{}\" to download queue. Queue count: {}",
        info->Url, queue.size()));
    queue.push_back(std::move(info));
    // Size 1 after the push means the queue was empty and no RunQueue loop is active. With a
    // larger size the running loop reaches the new entry by itself, and a second loop would
    // download in parallel.
    if (queue.size() == 1)
        routines_.Run(RunQueue());
}

engine::Task<> AssetBundleLoader::RunQueue()
{
    while (!queue.empty()) {
        // The entry is popped only after its download. Popping it earlier would let Enqueue see an
        // empty queue and start a second loop.
        auto head = queue.front();
        co_await DownloadBundleContent(head);
        queue.pop_front();
    }
}

engine::Task<> AssetBundleLoader::DownloadBundleContent(std::shared_ptr<BundleInfo> info)
{
    SDK::Log(fmt::format("[OVSSDK][AssetBundles] Starting to load asset bundle content \"{}\"", info->Url));
    auto* analytics = Analytics::Instance();
    if (analytics)
        analytics->LogAssetBundleLoadStart(info->Url);
    auto manifest = co_await AssetBundleManifestManager::GetManifest(info->Url);
    if (!manifest) {
        SDK::LogError(fmt::format("[OVSSDK][AssetBundles] Failed to load manifest for asset bundle \"{}\"", info->Url));
        if (analytics)
            analytics->LogAssetBundleLoadFailed(info->Url, 0, "Failed to load manifest");
        // IsFailed is set before the completion, so a caller resumed by LoadedToCache already sees
        // the outcome. The completion is set on failure too, otherwise waiters would hang.
        info->IsFailed = true;
        info->LoadedToCache.TrySetResult(true);
        co_return;
    }
    co_await LoadAssetBundleToCache(info, *manifest);
}

engine::Task<> AssetBundleLoader::LoadAssetBundleToCache(
    std::shared_ptr<BundleInfo> info, AssetBundleManifestManager::ManifestData manifest)
{
    SDK::Log(fmt::format("[OVSSDK][AssetBundles] Starting to load asset bundle data \"{}\" hash: {} crc: {}", info->Url,
        manifest.Hash, manifest.CRC));
    // The fallback applies only to a stored manifest whose hash text does not parse; ParseManifest
    // yields none without a valid hash.
    const auto hash = manifest.Hash128().value_or(bundles::Hash128 {});
    auto request = cache_.Download(info->Url, info->Name, hash, manifest.CRC);
    const double started = Milliseconds();
    // Progress is copied once per frame while the request runs. After a network or HTTP error it
    // keeps the last polled value instead of going to 1.
    while (!request->isDone) {
        info->Progress = request->downloadProgress;
        co_await engine::NextFrame(routines_.Token());
    }
    if (!request->isNetworkError && !request->isHttpError)
        info->Progress = 1.0f;
    // Covers the data download only; the time spent on the manifest is not in it.
    const auto elapsed = static_cast<std::int64_t>(Milliseconds() - started);
    auto* analytics = Analytics::Instance();
    if (request->error.empty()) {
        // Older versions are removed only once the new one has arrived, so a failed download does
        // not cost the version already cached.
        cache_.ClearOtherCachedVersions(info->Name, hash);
        SDK::Log(fmt::format("[OVSSDK][AssetBundles] Successfully loaded asset bundle data \"{}\" in {} seconds",
            info->Url, static_cast<double>(elapsed) / 1000.0));
        if (analytics)
            analytics->LogAssetBundleLoadComplete(info->Url, elapsed);
    } else {
        info->IsFailed = true;
        SDK::LogError(fmt::format("[OVSSDK][AssetBundles] Failed to load asset bundle data \"{}\" error: {} http "
                                  "error: {}",
            info->Url, request->error, request->isHttpError ? "True" : "False"));
        if (analytics)
            analytics->LogAssetBundleLoadFailed(info->Url, elapsed, request->error);
    }
    info->LoadedToCache.TrySetResult(true);
}

// Returns the bundle already in memory if there is one, else loads it from the cache file. Null
// means not cached, file missing or load failed; the last two are also logged and sent to
// analytics.
std::shared_ptr<AssetBundle> AssetBundleLoader::LoadCachedAssetBundle(const std::string& url)
{
    auto found = loadedBundles.find(url);
    if (found != loadedBundles.end() && found->second->AssetBundle && found->second->AssetBundle->IsLoaded())
        return found->second->AssetBundle;
    if (!IsBundleCached(url))
        return nullptr;
    // Happens for a bundle cached earlier that has not been requested through this loader, since
    // LoadAssetBundleToCache makes no entry for a cached URL.
    if (found == loadedBundles.end()) {
        auto info = std::make_shared<BundleInfo>();
        info->Name = GetBundleNameFromUrl(url);
        info->Url = url;
        found = loadedBundles.emplace(url, std::move(info)).first;
    }
    auto& info = *found->second;
    info.Progress = 1.0f;
    info.LoadedToCache.TrySetResult(true);

    // Both dereferences here depend on the IsBundleCached check above, which is true only when the
    // manifest exists and its hash parses.
    const auto manifest = *AssetBundleManifestManager::GetManifestCached(url);
    const auto path = AssetBundleCache::PathOf(info.Name, *manifest.Hash128());
    std::error_code error;
    // With the error_code overload a failed file query does not throw and is handled like a
    // missing file.
    if (!std::filesystem::is_regular_file(path, error)) {
        SDK::LogError(fmt::format("[OVSSDK][AssetBundles] Failed to find cached asset bundle \"{}\" at path: \"{}\"",
            info.Name, path.string()));
        LogLoadCachedFailed(path.string(), manifest.CRC, "cache file missing");
        return nullptr;
    }
    // Names come from the last URL part, so "x/fox" and "y/fox" are both "fox". A loaded bundle of
    // that name is unloaded before this one is opened.
    if (auto namesake = AssetBundle::Loaded(info.Name)) {
        SDK::LogError(fmt::format(
            "[OVSSDK][AssetBundles] Asset bundle \"{}\" was previously loaded, unloading silently", info.Name));
        namesake->Unload();
    }
    std::string reason;
    info.AssetBundle = AssetBundle::LoadFromFile(path, info.Name, manifest.CRC, &reason);
    if (info.AssetBundle)
        return info.AssetBundle;
    SDK::LogError(
        fmt::format("[OVSSDK][AssetBundles] Failed to load asset bundle \"{}\" from file at path: \"{}\" ({})",
            info.Name, path.string(), reason));
    LogLoadCachedFailed(path.string(), manifest.CRC, "load from file failed");
    return nullptr;
}

void AssetBundleLoader::LogLoadCachedFailed(const std::string& path, std::uint32_t crc, const std::string& reason)
{
    auto* analytics = Analytics::Instance();
    if (!analytics)
        return;
    analytics->LogEvent("Asset_Bundle_Load_Cached_Failed", std::nullopt, std::nullopt, analytics->GameType(),
        std::nullopt, Analytics::TextMap { { "path", path }, { "crc", std::to_string(crc) }, { "reason", reason } },
        std::nullopt);
}

void AssetBundleLoader::SetHighPriority(const std::string& url)
{
    const auto found = std::find_if(queue.begin(), queue.end(), [&](const auto& info) { return info->Url == url; });
    // Index 0 is downloading and index 1 is already next, so neither moves. Otherwise the entry
    // goes to index 1: with A, B, C, D queued, raising D gives A, D, B, C.
    if (found == queue.end() || found - queue.begin() < 2)
        return;
    // The pointer is copied out first because erase invalidates the iterator.
    auto info = *found;
    queue.erase(found);
    queue.insert(queue.begin() + 1, std::move(info));
}

void AssetBundleLoader::ClearQueue()
{
    SDK::Log("[OVSSDK][AssetBundles] Clear loading queue");
    // Keeps the running download at the front, which RunQueue will pop. Dropped entries stay in
    // loadedBundles and can be queued again from there.
    if (!queue.empty())
        queue.erase(queue.begin() + 1, queue.end());
}

void AssetBundleLoader::DeleteBundle(const std::string& url)
{
    if (!IsBundleCached(url))
        return;
    const auto name = GetBundleNameFromUrl(url);
    // The manifest is forgotten only if the files were cleared. If clearing fails it stays, so
    // IsBundleCached can still find what is left. Analytics receives both outcomes.
    const bool success = cache_.ClearAllCachedVersions(name);
    if (success)
        AssetBundleManifestManager::ClearManifestData(url);
    if (auto* analytics = Analytics::Instance())
        analytics->LogAssetBundleDelete(url, success);
}

std::vector<std::string> AssetBundleLoader::QueuedUrls() const
{
    std::vector<std::string> urls;
    for (const auto& info : queue)
        urls.push_back(info->Url);
    return urls;
}

} // namespace orvani
