#pragma once

#include "platform/core/Cancellation.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/net/IWebTransport.h"
#include "services/bundles/AssetBundleLoader.h"
#include "services/core/SDKModules.h"
#include "services/server/GameServerRecords.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvani {

class GameServer;

struct AssetBundleConfigItem {
    std::string url;
};

// Bundle id to its URL, as the init call hands it out.
struct AssetBundleConfig {
    std::map<std::string, AssetBundleConfigItem> items;

    std::optional<AssetBundleConfigItem> GetItem(const std::string& id) const;
};

// Entries without a text "url" are left out with an error line.
void to_json(nlohmann::json& j, const AssetBundleConfig& c);
void from_json(const nlohmann::json& j, AssetBundleConfig& c);

// The game's way to downloadable art by bundle id: the configuration from the init calls (merged
// and stored), downloads, loads, deletions, and the clean-up of bundles no longer configured.
class AssetBundleManager : public IAssetBundleManager {
public:
    static constexpr const char* ConfigKey = "asset_bundle_config";
    static constexpr const char* PersistentKey = "persistent_asset_bundles";

    // server: whose init calls the manager follows; null takes the facade's at Init.
    explicit AssetBundleManager(std::shared_ptr<engine::IWebTransport> transport, GameServer* server = nullptr);
    ~AssetBundleManager() override;

    // Lets SDK::AssetBundles() make the manager on first read.
    static void InstallModule(std::shared_ptr<engine::IWebTransport> transport);
    // The manager in the facade's slot; null when the slot holds none.
    static AssetBundleManager* Current();

    void Init() override;
    virtual void HandleInitCall(const gameserver::InitCallResponse& response);

    bool IsCorrectAssetBundleId(const std::string& id) const;
    bool IsBundleCached(const std::string& id) const;
    bool IsBundleFailed(const std::string& id) const;
    float BundleProgress(const std::string& id) const;
    engine::Task<> DownloadBundle(const std::string& id);
    std::shared_ptr<AssetBundle> LoadCachedAssetBundle(const std::string& id);
    engine::Task<std::shared_ptr<AssetBundle>> LoadAssetBundle(std::string id);
    void SetBundleLoadHighPriority(const std::string& id);
    void DeleteBundle(const std::string& id);
    void AddPersistentBundle(const std::string& id);
    void RemovePersistentBundle(const std::string& id);
    float GetAssetsLoadingProgress(const std::vector<std::string>& ids) const;
    void DownloadAllAssetBundles(int downloadDelay);
    void CancelDownloadAllAssetBundlesDelay();
    void MergeAssetBundleConfig(const AssetBundleConfig& assetBundleConfigToMerge);
    void CleanUpAssetBundleConfigAndDeleteAssets(const AssetBundleConfig& actualAssetBundleConfig);

    bool AutoDownload() const { return autoDownload_; }
    void SetAutoDownload(bool autoDownload) { autoDownload_ = autoDownload; }
    const AssetBundleConfig& Config() const { return config; }
    const std::set<std::string>& PersistentBundleIds() const { return persistentBundleIds; }
    AssetBundleLoader& Loader() { return bundleLoader; }

private:
    engine::Task<> DownloadAllAfterDelay(int downloadDelay);
    void DownloadAllNow();
    void StorePersistent();

    GameServer* server_;
    AssetBundleLoader bundleLoader;
    AssetBundleConfig config;
    std::set<std::string> persistentBundleIds;
    std::set<std::string> priorityBundleIds;
    std::shared_ptr<engine::CancellationTokenSource> downloadAllAssetBundlesDelayCts;
    bool autoDownload_ = true;
    engine::Subscription initCallSubscription_;
    engine::TaskScope routines_;
};

} // namespace orvani
