/*
 * Opens zip archives as named bundles and reads their entries into memory on request. Loading
 * checks a file's CRC-32, opens the archive, indexes its entries by name and enters the bundle in
 * a registry shared by the whole process. The registry holds weak references, so callers own the
 * bundles, and dropping the last reference closes the archive. Assets are copied out of the
 * archive, which is why they outlive it.
 */
#include "services/bundles/AssetBundle.h"

#include "services/bundles/BundleFormat.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace orvani {

namespace {

// An entry may outlive its bundle or name one that was unloaded, so lookups must lock it and also
// ask IsLoaded.
std::map<std::string, std::weak_ptr<AssetBundle>>& Registry()
{
    static std::map<std::string, std::weak_ptr<AssetBundle>> registry;
    return registry;
}

void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

} // namespace

// Only the last extension counts, in either case: "Icon.PNG" is an Image and "a.json.txt" is Text.
// A name that is nothing but ".png" has no extension for std::filesystem and is Other.
AssetKind AssetKindOf(const std::string& assetName)
{
    auto extension = std::filesystem::path(assetName).extension().string();
    std::transform(
        extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension == ".png")
        return AssetKind::Image;
    if (extension == ".json")
        return AssetKind::Json;
    if (extension == ".txt")
        return AssetKind::Text;
    return AssetKind::Other;
}

// Takes over the archive handle, which Unload later closes. Each name is mapped to its index so
// that later reads need no search by name in the archive.
AssetBundle::AssetBundle(std::string name, zip* archive, std::uint64_t archiveBytes)
    : name_(std::move(name))
    , archive_(archive)
    , archiveBytes_(archiveBytes)
{
    const auto count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // Names ending in "/" are folders and hold no data. Should a name occur twice, the later
        // index replaces the earlier.
        if (entry && !std::string_view(entry).ends_with("/"))
            entries_[entry] = i;
    }
}

AssetBundle::~AssetBundle()
{
    Unload();
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(
    const std::filesystem::path& file, std::string name, std::uint32_t crc, std::string* error)
{
    auto& registry = Registry();
    if (auto found = registry.find(name); found != registry.end()) {
        // An entry whose bundle is gone or unloaded does not block the name; it is overwritten
        // further down.
        if (auto loaded = found->second.lock(); loaded && loaded->IsLoaded()) {
            SetError(error, "a bundle with this name is loaded already");
            return nullptr;
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, "the file cannot be read");
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto content = std::move(bytes).str();
    // The checksum covers the whole file and is compared before the zip library parses any of it.
    const auto actual = bundles::Crc32(content);
    if (actual != crc) {
        SetError(error, fmt::format("CRC mismatch: expected {}, found {}", crc, actual));
        return nullptr;
    }
    int code = 0;
    // Entries are read later through this handle and not from the bytes read above, so the file
    // must stay unchanged while the bundle is loaded.
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        SetError(error, "the file is not a bundle archive");
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot be used here. The name is copied
    // because the registry line still needs it.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle(name, archive, content.size()));
    registry[name] = bundle;
    return bundle;
}

// The returned pointers are owning, so the bundles in the list stay alive as long as the caller
// keeps it.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::AllLoadedAssetBundles()
{
    std::vector<std::shared_ptr<AssetBundle>> loaded;
    for (const auto& [name, weak] : Registry()) {
        if (auto bundle = weak.lock(); bundle && bundle->IsLoaded())
            loaded.push_back(bundle);
    }
    return loaded;
}

std::shared_ptr<AssetBundle> AssetBundle::Loaded(const std::string& name)
{
    auto& registry = Registry();
    auto found = registry.find(name);
    if (found == registry.end())
        return nullptr;
    auto bundle = found->second.lock();
    return bundle && bundle->IsLoaded() ? bundle : nullptr;
}

std::vector<std::string> AssetBundle::AllAssetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, index] : entries_)
        names.push_back(name);
    return names;
}

// The index is kept after Unload, so this and AllAssetNames still answer for an unloaded bundle
// although LoadAsset then gives none.
bool AssetBundle::Contains(const std::string& assetName) const
{
    return entries_.contains(assetName);
}

std::shared_ptr<const BundleAsset> AssetBundle::LoadAsset(const std::string& assetName)
{
    if (!archive_)
        return nullptr;
    const auto found = entries_.find(assetName);
    if (found == entries_.end())
        return nullptr;
    zip_stat_t stat;
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(found->second), 0, &stat) != 0)
        return nullptr;
    // The sizes come from the archive itself: a packed entry cannot be larger than the archive, nor
    // a stored one, and nothing larger than the cap is taken into memory.
    const auto sizes = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    // The library marks which fields it filled in, and all three are needed for the check. In an
    // archive of 1000 bytes, a stored entry claiming 5000 is refused, while a compressed one
    // claiming 5000 with 800 packed passes. The cap is 67108864 bytes.
    if ((stat.valid & sizes) != sizes || stat.comp_size > archiveBytes_ || stat.size > MaxAssetBytes
        || (stat.comp_method == ZIP_CM_STORE && stat.size > archiveBytes_)) {
        engine::Log::Error(fmt::format("[OVSSDK][AssetBundles] Asset \"{}\" of bundle \"{}\" refused: its entry "
                                       "claims {} bytes ({} packed) in an archive of {} bytes",
            assetName, name_, stat.size, stat.comp_size, archiveBytes_));
        return nullptr;
    }
    zip_file_t* entry = zip_fopen_index(archive_, static_cast<zip_uint64_t>(found->second), 0);
    if (!entry)
        return nullptr;
    auto asset = std::make_shared<BundleAsset>();
    asset->name = assetName;
    asset->kind = AssetKindOf(assetName);
    // The buffer takes its full size before the read, since zip_fread writes straight into it; the
    // checks above bound this allocation.
    asset->bytes.resize(static_cast<std::size_t>(stat.size));
    const auto read = zip_fread(entry, asset->bytes.data(), stat.size);
    zip_fclose(entry);
    // An entry that yields fewer bytes than it claimed gives no asset, so callers never get a
    // partly filled buffer.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        return nullptr;
    return asset;
}

std::vector<std::shared_ptr<const BundleAsset>> AssetBundle::LoadAllAssets(AssetKind kind)
{
    std::vector<std::shared_ptr<const BundleAsset>> assets;
    for (const auto& [name, index] : entries_) {
        if (AssetKindOf(name) != kind)
            continue;
        // Entries that cannot be read are left out, so the list can be shorter than the number of
        // matching names.
        if (auto asset = LoadAsset(name))
            assets.push_back(std::move(asset));
    }
    return assets;
}

// A second call does nothing, so the destructor can follow an explicit Unload.
void AssetBundle::Unload()
{
    if (!archive_)
        return;
    // Discarding closes the archive without writing anything back to the file.
    zip_discard(archive_);
    archive_ = nullptr;
    auto& registry = Registry();
    if (auto found = registry.find(name_); found != registry.end()) {
        auto current = found->second.lock();
        // When the destructor calls this, the weak reference has already expired, which the first
        // test covers. A different live bundle under the same name keeps its entry.
        if (!current || current.get() == this)
            registry.erase(found);
    }
}

} // namespace orvani
