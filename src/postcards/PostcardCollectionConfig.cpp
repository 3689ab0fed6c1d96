/*
 * Builds the list of postcards that ship with the game. FromSettings picks the ids out of the
 * settings and hands them to Load, which opens one packed bundle per id through LoadEntry and
 * keeps the order of the ids. A postcard that fails is logged and skipped, so one bad bundle does
 * not cost the others.
 */
#include "postcards/PostcardCollectionConfig.h"

#include "platform/core/Log.h"
#include "services/bundles/AssetBundleManifestManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lumvale {

// Entries must not be null, since Find dereferences each one it passes; Load meets this by
// dropping the null results of LoadEntry.
PostcardCollectionConfig::PostcardCollectionConfig(std::vector<Entry> entries)
    : entries_(std::move(entries))
{ }

std::filesystem::path PostcardCollectionConfig::DefaultPackedDir()
{
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("LUMVALE_PACKED_CONTENT_DIR"); dir && *dir)
        return dir;
    return LUMVALE_PACKED_CONTENT_DIR;
}

namespace {

PostcardCollectionConfig::Entry LoadEntry(const std::string& id, const std::filesystem::path& bundlesDir)
{
    // For the id "rome" this reads "rome.bundle" and "rome.bundle.manifest".
    const auto file = bundlesDir / (id + ".bundle");
    std::ifstream manifestFile(file.string() + ".manifest", std::ios::binary);
    std::ostringstream text;
    text << manifestFile.rdbuf();
    const auto manifest = orvani::AssetBundleManifestManager::ParseManifest(text.str());
    // A file that did not open leaves its stream failed and the text empty, so the stream is
    // tested along with the parse result.
    if (!manifestFile || !manifest) {
        engine::Log::Error(
            fmt::format("The built-in postcard \"{}\" has no readable manifest at \"{}.manifest\"", id, file.string()));
        return nullptr;
    }
    std::string error;
    auto bundle = orvani::AssetBundle::LoadFromFile(file, id, manifest->CRC, &error);
    if (!bundle) {
        engine::Log::Error(fmt::format("The built-in postcard \"{}\" does not load: {}", id, error));
        return nullptr;
    }
    auto config = PostcardAssetConfig::FromBundle(*bundle, id);
    // The config holds its template asset and sprites by shared_ptr, so it can outlive the opened
    // bundle, which is closed whether or not a config came out.
    bundle->Unload();
    return config ? std::make_shared<const PostcardAssetConfig>(std::move(*config)) : nullptr;
}

} // namespace

PostcardCollectionConfig PostcardCollectionConfig::Load(
    const std::vector<std::string>& ids, const std::filesystem::path& bundlesDir)
{
    std::vector<Entry> entries;
    for (const auto& id : ids)
        if (auto entry = LoadEntry(id, bundlesDir))
            entries.push_back(std::move(entry));
    return PostcardCollectionConfig(std::move(entries));
}

PostcardCollectionConfig PostcardCollectionConfig::FromSettings(
    const nlohmann::json& settings, const std::filesystem::path& bundlesDir)
{
    std::vector<std::string> ids;
    // find() is called on an object only; other settings yield end() and so take the error branch,
    // which leaves an empty collection.
    const auto entries = settings.is_object() ? settings.find("entries") : settings.end();
    if (entries != settings.end() && entries->is_array()) {
        for (const auto& entry : *entries) {
            // The order matters: operator[] on a const object requires the key to exist.
            if (entry.is_object() && entry.contains("id") && entry["id"].is_string())
                ids.push_back(entry["id"].get<std::string>());
            else
                engine::Log::Error("A built-in postcard entry without a text \"id\" is left out: " + entry.dump());
        }
    } else {
        engine::Log::Error("The built-in postcard collection has no \"entries\" list; no postcard ships built in");
    }
    return Load(ids, bundlesDir);
}

const PostcardCollectionConfig::Entry* PostcardCollectionConfig::Find(const std::string& postcardId) const
{
    const auto it
        = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry->Id == postcardId; });
    // Points into entries_, so it holds only while this collection is neither destroyed nor
    // assigned over.
    return it == entries_.end() ? nullptr : &*it;
}

} // namespace lumvale
