#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace orvani {

// What an asset of a bundle holds, told by its file extension.
enum class AssetKind { Image, Json, Text, Other };

AssetKind AssetKindOf(const std::string& assetName);

// One asset read out of a bundle. It stays usable after its bundle was unloaded.
struct BundleAsset {
    std::string name;
    AssetKind kind = AssetKind::Other;
    std::string bytes;
};

// A bundle loaded from its cache file: an archive of named assets (PNG images, JSON, text).
// Loaded bundles are known by name while they stay loaded; only one per name is loaded at a time.
class AssetBundle {
public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Opens the archive after checking the file's CRC-32 against crc; none (with the reason in
    // error) when the file is missing, does not match or is not an archive, or when a bundle of
    // that name is loaded already.
    static std::shared_ptr<AssetBundle> LoadFromFile(
        const std::filesystem::path& file, std::string name, std::uint32_t crc, std::string* error = nullptr);
    // The bundles loaded at the moment, by name.
    static std::vector<std::shared_ptr<AssetBundle>> AllLoadedAssetBundles();
    static std::shared_ptr<AssetBundle> Loaded(const std::string& name);

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return archive_ != nullptr; }
    std::vector<std::string> AllAssetNames() const;
    bool Contains(const std::string& assetName) const;
    // Entries claiming more are refused before memory is taken for them.
    static constexpr std::uint64_t MaxAssetBytes = 64u * 1024u * 1024u;

    // None for a name the bundle does not hold, or once it is unloaded; none with an error line for
    // an entry whose sizes do not fit the archive or MaxAssetBytes.
    std::shared_ptr<const BundleAsset> LoadAsset(const std::string& assetName);
    // Every asset of a kind, in name order.
    std::vector<std::shared_ptr<const BundleAsset>> LoadAllAssets(AssetKind kind);
    // Closes the archive; assets already loaded from it stay valid.
    void Unload();

private:
    AssetBundle(std::string name, zip* archive, std::uint64_t archiveBytes);

    std::string name_;
    zip* archive_ = nullptr;
    std::uint64_t archiveBytes_ = 0;
    std::map<std::string, std::int64_t> entries_;
};

} // namespace orvani
