#pragma once

#include "platform/core/Task.h"
#include "platform/net/IWebTransport.h"
#include "services/bundles/BundleFormat.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvani {

// The CRC and version hash of each bundle URL, read once from the bundle's ".manifest" file and
// kept in the local key store, so a URL stands for one version.
class AssetBundleManifestManager {
public:
    static constexpr const char* CacheKey = "asset_bundle_manifest_cache";

    struct ManifestData {
        std::uint32_t CRC = 0;
        std::string Hash;

        std::optional<bundles::Hash128> Hash128() const { return bundles::Hash128::Parse(Hash); }
        bool operator==(const ManifestData&) const = default;
    };

    // The transport the manifests are fetched through.
    static void SetWebTransport(std::shared_ptr<engine::IWebTransport> transport);

    static engine::Task<std::optional<ManifestData>> GetManifest(std::string url);
    static std::optional<ManifestData> GetManifestCached(const std::string& url);
    static void ClearManifestData(const std::string& url);
    static engine::Task<std::optional<ManifestData>> DownloadManifest(std::string url);
    // The manifest text's CRC (second line) and hash (sixth line); none for a text of another shape.
    static std::optional<ManifestData> ParseManifest(std::string_view text);

    // Drops the in-memory cache (it is read again from storage on next use) and the transport.
    static void Reset();
};

void to_json(nlohmann::json& j, const AssetBundleManifestManager::ManifestData& d);
void from_json(const nlohmann::json& j, AssetBundleManifestManager::ManifestData& d);

} // namespace orvani
