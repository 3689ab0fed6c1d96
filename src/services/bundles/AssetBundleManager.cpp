/*
 * Lets the game handle bundles by id, looking up the URL in the configuration and passing the work
 * to the loader. Init restores the persistent ids and the stored configuration, then subscribes to
 * init calls. An init call that carries a configuration deletes bundles no longer listed, merges
 * the new entries and saves the result; with or without one, it then triggers the automatic
 * download, at once or after a delay. Methods that need a URL first check the id with
 * IsCorrectAssetBundleId, which keeps config.items.at from throwing.
 */
#include "services/bundles/AssetBundleManager.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "services/storage/SimpleStorage.h"

#include <fmt/format.h>

namespace orvani {

std::optional<AssetBundleConfigItem> AssetBundleConfig::GetItem(const std::string& id) const
{
    const auto found = items.find(id);
    if (found == items.end())
        return std::nullopt;
    return found->second;
}

void to_json(nlohmann::json& j, const AssetBundleConfig& c)
{
    j = nlohmann::json::object();
    for (const auto& [id, item] : c.items)
        j[id] = { { "url", item.url } };
}

void from_json(const nlohmann::json& j, AssetBundleConfig& c)
{
    // The target is replaced, not merged, and JSON that is not an object leaves it empty.
    c.items.clear();
    if (!j.is_object())
        return;
    for (const auto& [id, entry] : j.items()) {
        const auto url = entry.is_object() ? entry.find("url") : entry.end();
        // The order of the tests matters: url is dereferenced only once the entry is known to be
        // an object that has the key. One bad entry is skipped and the others are still read.
        if (!entry.is_object() || url == entry.end() || !url->is_string()) {
            engine::Log::Error(
                fmt::format("[OVSSDK][AssetBundles] Bundle id \"{}\" has no url in the configuration", id));
            continue;
        }
        c.items[id] = AssetBundleConfigItem { url->get<std::string>() };
    }
}

namespace {

// Waits the given seconds; cancelling ends the wait early and normally.
engine::Task<> CancellableWait(double seconds, engine::CancellationToken token)
{
    // The timer and the cancellation both complete this one source, whichever comes first.
    // TrySetResult lets the later one pass without effect.
    engine::TaskCompletionSource<> done;
    auto& loop = engine::FrameLoop::Current();
    const auto timer = loop.After(seconds, [done]() mutable { done.TrySetResult(); });
    // The registration is a local of the coroutine, so it lives until the wait is over. Cancelling
    // also removes the timer, provided a frame loop still exists at that moment.
    auto registration = token.Register([done, timer]() mutable {
        if (auto* current = engine::FrameLoop::TryCurrent())
            current->CancelTimer(timer);
        done.TrySetResult();
    });
    co_await done.GetTask();
}

} // namespace

AssetBundleManager::AssetBundleManager(std::shared_ptr<engine::IWebTransport> transport, GameServer* server)
    : server_(server)
    , bundleLoader(std::move(transport))
{ }

AssetBundleManager::~AssetBundleManager() = default;

void AssetBundleManager::InstallModule(std::shared_ptr<engine::IWebTransport> transport)
{
    // The factory keeps its own share of the transport and passes no server, so Init of a manager
    // made here falls back to GameServer::Current().
    SDK::AssetBundlesSlot().SetFactory([transport] { return std::make_shared<AssetBundleManager>(transport); });
}

AssetBundleManager* AssetBundleManager::Current()
{
    // The cast also gives null when the slot holds another implementation of the interface.
    return dynamic_cast<AssetBundleManager*>(SDK::AssetBundles());
}

void AssetBundleManager::Init()
{
    const auto persistent = SimpleStorage::Instance().Load(PersistentKey, std::vector<std::string> {});
    persistentBundleIds = std::set<std::string>(persistent.begin(), persistent.end());
    // The stored configuration makes bundles usable by id before the first init call arrives, and
    // also when there is no server.
    MergeAssetBundleConfig(SimpleStorage::Instance().Load(ConfigKey, AssetBundleConfig {}));
    auto* server = server_ ? server_ : GameServer::Current();
    if (!server) {
        SDK::LogError("[OVSSDK][AssetBundles] No game-server session; the bundle configuration will not update");
        return;
    }
    initCallSubscription_ = server->InitCallCompleted.Subscribe(
        [this](const gameserver::InitCallResponse& response) { HandleInitCall(response); });
}

void AssetBundleManager::HandleInitCall(const gameserver::InitCallResponse& response)
{
    if (response.asset_bundle_config) {
        const auto received = response.asset_bundle_config->get<AssetBundleConfig>();
        // After these two steps config holds the received entries plus the persistent ones the
        // server no longer lists. That result is saved, not the received configuration alone.
        CleanUpAssetBundleConfigAndDeleteAssets(received);
        MergeAssetBundleConfig(received);
        SimpleStorage::Instance().Save(ConfigKey, config);
    }
    // Runs for a response without a configuration too, using the entries already known.
    DownloadAllAssetBundles(SDK::RemoteConfig().GetIntWithExplicitDefaultValue("autoloading_assets_delay", 0));
}

bool AssetBundleManager::IsCorrectAssetBundleId(const std::string& id) const
{
    if (!id.empty() && config.items.contains(id))
        return true;
    SDK::LogError(fmt::format("[OVSSDK][AssetBundles] Bundle id \"{}\" is not present in config", id));
    return false;
}

bool AssetBundleManager::IsBundleCached(const std::string& id) const
{
    return IsCorrectAssetBundleId(id) && bundleLoader.IsBundleCached(config.items.at(id).url);
}

bool AssetBundleManager::IsBundleFailed(const std::string& id) const
{
    // An unknown id counts as failed, so a caller polling for success or failure does not wait on
    // it forever.
    return !IsCorrectAssetBundleId(id) || bundleLoader.IsBundleFailed(config.items.at(id).url);
}

float AssetBundleManager::BundleProgress(const std::string& id) const
{
    return IsCorrectAssetBundleId(id) ? bundleLoader.BundleProgress(config.items.at(id).url) : 0.0f;
}

engine::Task<> AssetBundleManager::DownloadBundle(const std::string& id)
{
    SDK::Log(fmt::format("[OVSSDK][AssetBundles] Downloading asset bundle with id \"{}\"", id));
    if (!IsCorrectAssetBundleId(id))
        return engine::Task<>::CompletedTask();
    return bundleLoader.LoadAssetBundleToCache(config.items.at(id).url);
}

std::shared_ptr<AssetBundle> AssetBundleManager::LoadCachedAssetBundle(const std::string& id)
{
    SDK::Log(fmt::format("[OVSSDK][AssetBundles] Loading cached asset bundle with id \"{}\"", id));
    if (!IsCorrectAssetBundleId(id))
        return nullptr;
    return bundleLoader.LoadCachedAssetBundle(config.items.at(id).url);
}

// The id is taken by value because it is used again after the await, when a caller's string could
// be gone.
engine::Task<std::shared_ptr<AssetBundle>> AssetBundleManager::LoadAssetBundle(std::string id)
{
    if (!IsCorrectAssetBundleId(id))
        co_return nullptr;
    co_await DownloadBundle(id);
    // DownloadBundle completes after a failure as well, so callers must expect null here. The id
    // is checked again inside, as the configuration may have changed during the wait.
    co_return LoadCachedAssetBundle(id);
}

void AssetBundleManager::SetBundleLoadHighPriority(const std::string& id)
{
    if (!IsCorrectAssetBundleId(id))
        return;
    // Remembered so that DownloadAllNow can restore the priority after rebuilding the queue. If
    // the bundle is not queued now, the loader call changes nothing.
    priorityBundleIds.insert(id);
    bundleLoader.SetHighPriority(config.items.at(id).url);
}

void AssetBundleManager::DeleteBundle(const std::string& id)
{
    SDK::Log(fmt::format("[OVSSDK][AssetBundles] Deleting asset bundle \"{}\"", id));
    if (!IsCorrectAssetBundleId(id))
        return;
    // The URL is needed here, so the entry is erased afterwards. The id leaves the configuration
    // even when nothing was cached for it.
    bundleLoader.DeleteBundle(config.items.at(id).url);
    config.items.erase(id);
}

void AssetBundleManager::StorePersistent()
{
    SimpleStorage::Instance().Save(
        PersistentKey, std::vector<std::string>(persistentBundleIds.begin(), persistentBundleIds.end()));
}

void AssetBundleManager::AddPersistentBundle(const std::string& id)
{
    SDK::Log(fmt::format("[OVSSDK][AssetBundles] Marking asset bundle \"{}\" to be persistent", id));
    // The id is not checked against the configuration, so it can be marked before its entry is
    // known. Storage is written only when the set really changes.
    if (persistentBundleIds.insert(id).second)
        StorePersistent();
}

void AssetBundleManager::RemovePersistentBundle(const std::string& id)
{
    SDK::Log(fmt::format("[OVSSDK][AssetBundles] Removing asset bundle \"{}\" from persistent", id));
    if (persistentBundleIds.erase(id) > 0)
        StorePersistent();
}

float AssetBundleManager::GetAssetsLoadingProgress(const std::vector<std::string>& ids) const
{
    // Avoids dividing by zero. Otherwise the result is the plain average, with unknown ids
    // counting as 0: progress of 1.0 and 0.5 plus one unknown id gives 1.5 / 3 = 0.5.
    if (ids.empty())
        return 0.0f;
    float total = 0.0f;
    for (const auto& id : ids)
        total += BundleProgress(id);
    return total / static_cast<float>(ids.size());
}

void AssetBundleManager::DownloadAllAssetBundles(int downloadDelay)
{
    if (!autoDownload_)
        return;
    if (downloadDelay <= 0) {
        DownloadAllNow();
        return;
    }
    // The source doubles as the mark of a pending delay. A further delayed request is dropped
    // while one is waiting, even if its delay differs.
    if (downloadAllAssetBundlesDelayCts)
        return;
    // Must be set before the coroutine runs, which reads it in its first step.
    downloadAllAssetBundlesDelayCts = std::make_shared<engine::CancellationTokenSource>();
    routines_.Run(DownloadAllAfterDelay(downloadDelay));
}

engine::Task<> AssetBundleManager::DownloadAllAfterDelay(int downloadDelay)
{
    // The local copy keeps the source alive for the checks below, whatever happens to the member.
    auto source = downloadAllAssetBundlesDelayCts;
    co_await CancellableWait(static_cast<double>(downloadDelay), source->Token());
    if (source->IsCancellationRequested())
        SDK::Log("[OVSSDK][AssetBundles] Skip delay. Start download all asset bundles now");
    // Clears the pending mark so that a later call can start a new delay.
    downloadAllAssetBundlesDelayCts.reset();
    DownloadAllNow();
}

void AssetBundleManager::CancelDownloadAllAssetBundlesDelay()
{
    // Cancels only the waiting: DownloadAllAfterDelay then goes on and starts the downloads at
    // once.
    if (downloadAllAssetBundlesDelayCts)
        downloadAllAssetBundlesDelayCts->Cancel();
}

void AssetBundleManager::DownloadAllNow()
{
    // Rebuilds the waiting part of the queue from the current configuration in id order; the
    // running download is kept, and cached bundles are not queued.
    bundleLoader.ClearQueue();
    for (const auto& [id, item] : config.items) {
        // The task may be dropped because the download is driven by the loader's queue, not by
        // whoever waits for it.
        auto download = DownloadBundle(id);
        (void)download;
    }
    // Each raised id goes right behind the running download, so later ids end up ahead of earlier
    // ones: with x, a, b, c queued and a and c raised, the order becomes x, c, a, b. The call
    // inserts the id into this same set, which is harmless since it is already there.
    for (const auto& id : priorityBundleIds)
        SetBundleLoadHighPriority(id);
}

void AssetBundleManager::MergeAssetBundleConfig(const AssetBundleConfig& assetBundleConfigToMerge)
{
    // An id already present takes the new URL; ids missing from the merged configuration stay.
    for (const auto& [id, item] : assetBundleConfigToMerge.items)
        config.items[id] = item;
}

void AssetBundleManager::CleanUpAssetBundleConfigAndDeleteAssets(const AssetBundleConfig& actualAssetBundleConfig)
{
    // Ids are collected first because DeleteBundle erases from config.items, which would break a
    // loop over it. With a, b, c configured, a received and c persistent, only b is deleted.
    std::vector<std::string> stale;
    for (const auto& [id, item] : config.items) {
        if (!actualAssetBundleConfig.items.contains(id) && !persistentBundleIds.contains(id))
            stale.push_back(id);
    }
    for (const auto& id : stale)
        DeleteBundle(id);
}

} // namespace orvani
